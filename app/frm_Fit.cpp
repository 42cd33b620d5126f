#include "frm_Fit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QSaveFile>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "CsvFields.h"
#include "OpenedSystems.h"
#include "SystemFile.h"

namespace {

// Without the sign of a value that rounds to zero.
QString Number(double value, int decimals) {
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    return QString::number(value, 'f', decimals);
}

// The planes a key may sit on, in the table's order.
std::vector<TEndpoint> KnownPlanes() {
    std::vector<TEndpoint> planes;
    for (const TSystemPtr& system : BuiltInSystems().All())
        if (system->plane) planes.push_back({system, true});
    return planes;
}

constexpr int kColumns = 6;

}  // namespace

TfrmFit::TfrmFit(QWidget* parent) : QWidget(parent, Qt::Window) {
    ui.setupUi(this);
    for (const TEndpoint& plane : KnownPlanes())
        ui.cbbKnown->addItem(
            QCoreApplication::translate("TfrmMain", plane.system->captions.plane.c_str()));
    ui.cbbWidth->addItems({QStringLiteral("6°"), QStringLiteral("3°")});
    ui.cbbModel->addItems({tr("similarity (4 parameters)"), tr("affine (6 parameters)")});
    ui.edtName->setText(tr("Local system"));
    ui.tblPoints->setColumnCount(kColumns);
    ui.tblPoints->setHorizontalHeaderLabels(
        {tr("Point"), tr("dE, m"), tr("dN, m"), tr("Length, m"), tr("Left out, m"), tr("Mark")});
    ui.tblPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui.tblPoints->verticalHeader()->hide();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(250);
    connect(timer, &QTimer::timeout, this, &TfrmFit::Refit);
    connect(ui.edtPoints, &QPlainTextEdit::textChanged, timer, qOverload<>(&QTimer::start));
    for (QComboBox* list : {ui.cbbKnown, ui.cbbWidth, ui.cbbModel})
        connect(list, &QComboBox::currentIndexChanged, this, &TfrmFit::Refit);
    connect(ui.spnZone, &QSpinBox::valueChanged, this, &TfrmFit::Refit);
    connect(ui.chkSouth, &QCheckBox::toggled, this, &TfrmFit::Refit);
    connect(ui.tblPoints, &QTableWidget::itemChanged, this, &TfrmFit::PointTicked);
    connect(ui.btnOpen, &QPushButton::clicked, this, &TfrmFit::ChoosePoints);
    connect(ui.btnSave, &QPushButton::clicked, this, &TfrmFit::ChooseSaveFile);
    Refit();
}

TFitRequest TfrmFit::Request() const {
    TFitRequest request;
    request.model = ui.cbbModel->currentIndex() == 1 ? TFitModel::Affine : TFitModel::Similarity;
    request.known =
        KnownPlanes()[static_cast<std::size_t>(std::max(ui.cbbKnown->currentIndex(), 0))];
    request.width = ui.cbbWidth->currentIndex() == 1 ? TZoneWidth::Three : TZoneWidth::Six;
    if (ui.spnZone->value() > 0) request.zone = ui.spnZone->value();
    request.north = !ui.chkSouth->isChecked();
    request.delimiter = kAnyDelimiter;
    return request;
}

// The points as they stand, the unticked ones left out.
void TfrmFit::Refit() {
    points_.reset();
    result_.reset();
    ui.btnSave->setEnabled(false);
    const std::string text = ui.edtPoints->toPlainText().toStdString();
    const auto read = ReadFitPoints(text, Request());
    if (const auto* refused = std::get_if<std::string>(&read)) {
        ui.lblSummary->setText(QString::fromStdString(*refused));
        ShowResiduals();
        return;
    }
    points_ = std::get<TFitPoints>(read);
    for (TCommonPoint& point : points_->points) point.excluded = unticked_.count(point.name) > 0;
    const auto fit = FitSystem(Request().model, points_->points);
    if (const auto* refused = std::get_if<std::string>(&fit)) {
        ui.lblSummary->setText(QString::fromStdString(*refused));
    } else {
        result_ = std::get<TFitResult>(fit);
        const TPlaneKey& key = result_->key;
        const double degrees = key.Rotation() * 180 / std::numbers::pi;
        QString summary =
            tr("Scale %1 (%2 ppm), rotation %3° (%4\"); RMS %5 m over %6 points")
                .arg(Number(key.Scale(), 9), Number((key.Scale() - 1) * 1e6, 3), Number(degrees, 8),
                     Number(degrees * 3600, 3), Number(result_->rms, 4))
                .arg(result_->used);
        summary += result_->standardError ? tr("; standard error %1 m, %2 degrees of freedom")
                                                .arg(Number(*result_->standardError, 4))
                                                .arg(result_->freedom)
                                          : tr("; no degree of freedom");
        summary += tr("; largest residual %1")
                       .arg(QString::fromStdString(points_->points[result_->largest].name));
        ui.lblSummary->setText(summary);
        ui.btnSave->setEnabled(true);
    }
    ShowResiduals();
}

void TfrmFit::ShowResiduals() {
    const QSignalBlocker blocker(ui.tblPoints);
    const std::size_t count = points_ ? points_->points.size() : 0;
    ui.tblPoints->setRowCount(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const TCommonPoint& point = points_->points[i];
        const int row = static_cast<int>(i);
        auto* name = new QTableWidgetItem(QString::fromStdString(point.name));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        name->setCheckState(point.excluded ? Qt::Unchecked : Qt::Checked);
        ui.tblPoints->setItem(row, 0, name);
        QStringList cells;
        if (result_) {
            const TFitResidual& r = result_->residuals[i];
            cells << Number(r.residual[0], 4) << Number(r.residual[1], 4) << Number(r.length, 4)
                  << (r.leftOutLength ? Number(*r.leftOutLength, 4) : QString())
                  << (point.excluded ? tr("left out")
                      : r.marked     ? tr("above 3 sigma")
                                     : QString());
        }
        for (int column = 1; column < kColumns; ++column) {
            auto* cell = new QTableWidgetItem(cells.value(column - 1));
            cell->setFlags(Qt::ItemIsEnabled);
            ui.tblPoints->setItem(row, column, cell);
        }
    }
}

void TfrmFit::PointTicked() {
    unticked_.clear();
    for (int row = 0; row < ui.tblPoints->rowCount(); ++row)
        if (const QTableWidgetItem* name = ui.tblPoints->item(row, 0);
            name && name->checkState() == Qt::Unchecked)
            unticked_.insert(name->text().toStdString());
    Refit();
}

void TfrmFit::ChoosePoints() {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open points"), {}, tr("Points (*.csv *.txt *.tsv);;All files (*)"));
    if (path.isEmpty()) return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ui.edtPoints->setPlainText(QString::fromUtf8(file.readAll()));
    Refit();
}

std::optional<QString> TfrmFit::SaveTo(const QString& path) {
    if (!result_ || !points_) return ui.lblSummary->text();
    const TFitRequest request = Request();
    const std::string text =
        KeySystemText(ui.edtName->text().toStdString(), request.known, points_->zone, request.width,
                      request.north, {&*result_, &points_->points});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) < 0 || !file.commit())
        return file.errorString();
    TSystemPtr opened;
    return TOpenedSystems::Instance().Open(path, opened);
}

void TfrmFit::ChooseSaveFile() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the system"), {},
                                                      tr("System files (*.sys);;All files (*)"));
    if (path.isEmpty()) return;
    if (const auto reason = SaveTo(path)) ui.lblSummary->setText(*reason);
}
