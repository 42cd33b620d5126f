// The results table of the lists-and-files window: a model over a run's rows (no widget
// or item per cell), every row split into its cells only when the view asks for it, so
// that a million rows stay responsive. It shows every row or only the failed ones, and
// writes chosen rows as tab-separated text, which spreadsheets paste into cells.
#pragma once

#include <QAbstractTableModel>
#include <QItemSelection>
#include <memory>
#include <string>
#include <vector>

#include "ResultRows.h"

class TResultsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows of a run; null empties the table.
    void SetRows(std::shared_ptr<const TResultRows> rows);
    void SetFailedOnly(bool failedOnly);
    bool FailedOnly() const { return failedOnly_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The header and the selected rows, in table order, as tab-separated lines.
    QString TabSeparated(const QItemSelection& selection) const;

  private:
    std::size_t RowOf(int row) const;
    const std::vector<std::string>& Cells(std::size_t row) const;
    static QString TabCell(const std::string& cell);

    std::shared_ptr<const TResultRows> rows_;
    std::vector<std::string> columns_;
    bool failedOnly_ = false;
    // The last row split, kept for the view's many calls on one row.
    mutable std::size_t cachedRow_ = static_cast<std::size_t>(-1);
    mutable std::vector<std::string> cells_;
};
