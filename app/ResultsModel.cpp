#include "ResultsModel.h"

#include <QBrush>
#include <QPalette>
#include <algorithm>

#include "CsvFields.h"

namespace {

std::vector<std::string> SplitRow(std::string_view row, char delimiter) {
    std::vector<std::string> cells;
    std::size_t count = 0;
    std::string reason;
    if (!SplitFields(row, delimiter, cells, count, reason)) return {std::string(row)};
    cells.resize(count);
    return cells;
}

}  // namespace

void TResultsModel::SetRows(std::shared_ptr<const TResultRows> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    columns_ = rows_ ? SplitRow(rows_->Header(), OutputDelimiter(rows_->Delimiter()))
                     : std::vector<std::string>();
    cachedRow_ = static_cast<std::size_t>(-1);
    endResetModel();
}

void TResultsModel::SetFailedOnly(bool failedOnly) {
    if (failedOnly == failedOnly_) return;
    beginResetModel();
    failedOnly_ = failedOnly;
    endResetModel();
}

int TResultsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !rows_) return 0;
    return static_cast<int>(failedOnly_ ? rows_->FailedRows().size() : rows_->Rows());
}

int TResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

std::size_t TResultsModel::RowOf(int row) const {
    const auto index = static_cast<std::size_t>(row);
    return failedOnly_ ? rows_->FailedRows()[index] : index;
}

const std::vector<std::string>& TResultsModel::Cells(std::size_t row) const {
    if (row != cachedRow_) {
        cells_ = SplitRow(rows_->Row(row), OutputDelimiter(rows_->Delimiter()));
        // A row as wide as the header, whatever a failed line left empty at its end.
        cells_.resize(std::max(cells_.size(), columns_.size()));
        cachedRow_ = row;
    }
    return cells_;
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const {
    if (!rows_ || !index.isValid()) return {};
    const std::size_t row = RowOf(index.row());
    if (role == Qt::ForegroundRole) {
        const auto& failed = rows_->FailedRows();
        if (std::binary_search(failed.begin(), failed.end(), row)) return QBrush(Qt::darkRed);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const auto& cells = Cells(row);
    const auto column = static_cast<std::size_t>(index.column());
    return column < cells.size() ? QString::fromStdString(cells[column]) : QString();
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const auto column = static_cast<std::size_t>(section);
    return column < columns_.size() ? QString::fromStdString(columns_[column]) : QVariant();
}

// A cell's text that stays one cell: the tabs and line ends it holds become blanks.
QString TResultsModel::TabCell(const std::string& cell) {
    QString text = QString::fromStdString(cell);
    for (QChar& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

QString TResultsModel::TabSeparated(const QItemSelection& selection) const {
    if (!rows_) return {};
    std::vector<int> chosen;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row) chosen.push_back(row);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    const auto line = [](const std::vector<std::string>& cells) {
        QStringList texts;
        for (const std::string& cell : cells) texts << TabCell(cell);
        return texts.join('\t') + '\n';
    };
    QString text = line(columns_);
    for (int row : chosen) {
        std::vector<std::string> cells = Cells(RowOf(row));
        cells.resize(columns_.size());
        text += line(cells);
    }
    return text;
}
