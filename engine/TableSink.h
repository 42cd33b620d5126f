// The sinks of the office and GIS formats, which libraries write: the run's rows come as
// CSV text, as for a CSV file, and are read back here into the typed cells of the job's
// columns, which each format's sink hands its library. The CSV writer's eight decimals
// are what every format holds, so that a workbook or a layer has the CSV file's numbers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSink.h"
#include "Job.h"
#include "OutputFolder.h"
#include "RowWriter.h"

// A row's value of one column: none, a number (of an Integer or Real column), or text.
struct TTableCell {
    bool empty = true;
    double number = 0;
    std::string_view text;
};

class TTableSink : public TByteSink {
  public:
    explicit TTableSink(const TJob& job);
    // Makes the folder the library writes in; false with the message to show.
    bool Open(std::string& message);
    bool Write(std::string_view bytes, std::string& reason) final;
    // Ends the format's file and checks that it holds every row.
    bool Finish(std::string& message) final;
    // Ends the format's file if that is not done and puts it, and any files beside it, in
    // place.
    bool Commit(std::string& message) final;
    void Abandon() final;
    std::string WriteFailure(const std::string& reason) const final;
    // The folder the library writes in, which an interrupt is to remove.
    const std::string& AsideFolder() const { return folder_.Folder(); }

  protected:
    const TJob& Job() const { return job_; }
    const std::vector<TRowColumn>& Columns() const { return columns_; }
    // Where the library writes the target, in a folder of its own until Commit.
    const TOutputFolder& Folder() const { return folder_; }

  private:
    // Starts the file with the job's columns, the kept ones named by the header row.
    virtual bool Begin(std::string& reason) = 0;
    // One row: a cell for each column.
    virtual bool Row(const std::vector<TTableCell>& cells, std::string& reason) = 0;
    // Closes the library's file, checking that it is whole (read back where the library
    // does not report every failed write); false with the reason.
    virtual bool End(std::string& reason) = 0;
    // Drops the library's file without finishing it.
    virtual void Drop() = 0;

    bool Line(std::string_view line, std::string& reason);
    bool Header(std::string_view line, std::string& reason);

    TJob job_;
    std::vector<TRowColumn> columns_;
    TOutputFolder folder_;
    bool begun_ = false;
    bool finished_ = false;
    std::string pending_;  // the start of a row whose end has not come yet
    std::vector<std::string> fields_;
    std::vector<TTableCell> cells_;
};

// The sink of a job's output: a table format's file (-o), written in a folder of its
// own, or the file of another format, or standard output where there is none. Null, with
// the message to show, when it cannot be opened; temporary is the file (or the table
// format's folder) written aside, which an interrupt is to remove, if any.
std::unique_ptr<TByteSink> OpenJobOutput(const TJob& job, std::string& message,
                                         std::string& temporary);

// The fields of a Shapefile or MapInfo layer for the columns: at most 10 bytes each, of
// the column's name with its words shortened (wgs84 w84, gsk2011 g11, pz9011 p11, _gk6 _6,
// _gk3 _3, _easting _e, _northing _n, _north _h, _zone _z, sheet_ sh, _convergence _cv,
// _direction_correction _dc, declination decl), cut at a whole character; one that meets
// an earlier one ends in _2, _3 and so on. The program's own columns are named before the
// kept ones (kept[i] true), which take the numbers where they meet one of ours.
std::vector<std::string> ShortFieldNames(const std::vector<std::string>& names,
                                         const std::vector<bool>& kept);
