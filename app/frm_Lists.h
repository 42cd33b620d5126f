// frm_Lists: the lists-and-files window. It takes a pasted list or files (opened or
// dropped), shows their first rows with what was found in them and which columns were
// guessed, builds the same job as sk42batch from its controls (showing the job's problems
// beside the controls they concern), runs it on a thread of its own with progress and
// Cancel into a results table, and saves the rows as sk42batch writes them.
#pragma once

#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "InputPreview.h"
#include "ListRun.h"
#include "ResultsModel.h"
#include "SystemFiles.h"
#include "ui_frm_Lists.h"

class QLabel;
class QMimeData;

// The local files that a drop carries, in its order.
QStringList DroppedFiles(const QMimeData& data);

class TfrmLists : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmLists(QWidget* parent = nullptr);

    // The controls, by the names of the layout.
    Ui::TfrmLists ui;

    // Takes these files as the input in place of any pasted text.
    void OpenFiles(const QStringList& paths);
    void ChooseFiles();
    // The job that the controls describe, writing format to path (empty: the results).
    TJob Job(TOutputFormat format = TOutputFormat::Csv, const QString& path = {}) const;
    // Runs the job into the results table; false, with the status line saying why, when
    // the run could not start.
    bool Convert();
    // Runs the job into a file, its format by its extension (.csv, .gpx, .kml, .geojson);
    // false as for Convert.
    bool SaveAs(const QString& path);
    void ChooseSaveFile();
    void CancelRun() { run_.Cancel(); }
    void CopySelected() const;
    bool Running() const { return run_.Running(); }
    TResultsModel& Results() { return results_; }

  signals:
    // A run into the results or a file is over; the status line says how it went.
    void RunFinished();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FillLists();
    void ShowChoices();
    void Preview();
    void ShowPreview();
    void ReadAgain();
    void FillColumnLists();
    void ShowGuess();
    void ShowSystemKind();
    void AddSystem(const TSystemPtr& system);
    void AddEndpoint(const TEndpoint& endpoint);
    void FillZones();
    TZoneWidth ChosenWidth() const;
    void ShowProblems();
    bool ReadyToRun(const TJob& job, QString& why) const;
    bool Inputs(std::vector<TRunInput>& inputs, QString& message) const;
    bool InputAsPreviewed(QString& why);
    bool InputsAsConverted(QString& why) const;
    bool Start(const TJob& job, std::shared_ptr<TByteSink> sink, const QString& doing);
    void ShowProgress(const TRunProgress& progress, double seconds);
    void Finish(const TRunSummary& summary, const std::shared_ptr<TByteSink>& sink);
    void SetRunning(bool running);
    std::vector<QLabel*> ProblemLabels() const;

    QStringList files_;  // the input files, or none for the pasted text
    // The first input file as its preview read it; the files of the results table as
    // they were converted, and those of a conversion going on.
    TFileIdentity previewed_;
    QStringList convertedFiles_;
    std::vector<TFileIdentity> converted_, converting_;
    std::string head_;   // the first bytes of the first input
    bool wholeHead_ = true;
    TInputPreview preview_;
    QStandardItemModel previewModel_;
    std::vector<TEndpoint> from_, to_;  // of the From list and the To list, in their order
    TResultsModel results_;
    TListRun run_;
    QString saving_;  // the name of the file being saved, empty for the results
};
