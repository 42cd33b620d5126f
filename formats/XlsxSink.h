// Excel workbooks through libxlsxwriter, whose constant-memory mode writes each row as it
// comes: every point line a row of typed cells under a header row, a sheet holding as
// many rows as Excel opens and the rows after them going on in the next sheet.
#pragma once

#include <xlsxwriter.h>

#include "TableSink.h"

// The rows of a sheet, the header row's included, as Excel and LibreOffice open them.
inline constexpr unsigned kSheetRows = 1048576;

// "points", "points 2": the name of a workbook's sheet by its number from 1.
std::string SheetName(unsigned number);

class TXlsxSink : public TTableSink {
  public:
    explicit TXlsxSink(const TJob& job) : TTableSink(job) {}
    ~TXlsxSink() override { Drop(); }

  private:
    bool Begin(std::string& reason) override;
    bool Row(const std::vector<TTableCell>& cells, std::string& reason) override;
    bool End(std::string& reason) override;
    void Drop() override;
    bool NewSheet(std::string& reason);

    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    unsigned sheets_ = 0;
    lxw_row_t row_ = 0;
    std::string cell_;  // a text cell, terminated for the library
};
