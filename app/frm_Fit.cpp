/*
 * Fits a local coordinate system to common points. The pasted or opened text is read by
 * ReadFitPoints under the request the controls describe, fitted by FitSystem, summed up in a label
 * and shown point by point in a residual table. Choosing a model rebuilds the known-system list
 * and the table's columns, then KnownChosen enables the zone controls, and both end in Refit, the
 * one path that recomputes points_ and result_. Points unticked in the table are kept in unticked_
 * by name, so they survive each new reading of the text. SaveTo writes the fitted system file and
 * opens it as a user system.
 */
#include "frm_Fit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "CsvFields.h"
#include "OpenedSystems.h"
#include "SystemCaptions.h"
#include "SystemFile.h"

namespace {

// Without the sign of a value that rounds to zero.
QString Number(double value, int decimals) {
    // Values below half a unit of the last shown decimal print as zero without a minus sign: with
    // 4 decimals the bound is 0.00005, so -0.00004 shows 0.0000 rather than -0.0000.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    return QString::number(value, 'f', decimals);
}

// The models in the list's order.
constexpr TFitModel kModels[] = {TFitModel::Similarity, TFitModel::Affine, TFitModel::Helmert7,
                                 TFitModel::Tmerc};

// The systems the points may be known in for a model, in the table's order: a key's
// planes, a shift's geodetic systems, both for a transverse Mercator.
std::vector<TEndpoint> KnownEndpoints(TFitModel model) {
    // Each built-in system is offered as geodetic, and as its plane where it has one. Tmerc keeps
    // both kinds, Helmert7 keeps only geodetic endpoints, and the similarity and affine models
    // keep only planes, so a system without a plane never appears for those two.
    std::vector<TEndpoint> endpoints;
    for (const TSystemPtr& system : BuiltInSystems().All())
        for (bool plane : {false, true})
            if ((!plane || system->plane) &&
                (model == TFitModel::Tmerc || plane != (model == TFitModel::Helmert7)))
                endpoints.push_back({system, plane});
    return endpoints;
}

}  // namespace

// The model list's order must match kModels, since Model maps the list index into it; cbbLocal
// holds BuiltInSystems().All() in its order, which Request indexes directly.
TfrmFit::TfrmFit(QWidget* parent) : QWidget(parent, Qt::Window) {
    ui.setupUi(this);
    ui.cbbWidth->addItems({QStringLiteral("6°"), QStringLiteral("3°")});
    ui.cbbModel->addItems({tr("similarity (4 parameters)"), tr("affine (6 parameters)"),
                           tr("seven-parameter shift (helmert7)"),
                           tr("transverse Mercator (tmerc, 4 parameters)")});
    for (const TSystemPtr& system : BuiltInSystems().All())
        ui.cbbLocal->addItem(NameCaption(*system));
    ui.edtName->setText(tr("Local system"));
    ui.tblPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui.tblPoints->verticalHeader()->hide();
    // Each edit restarts the single-shot timer, so the points are read and fitted once, 250 ms
    // after the typing pauses, not at every keystroke.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(250);
    connect(timer, &QTimer::timeout, this, &TfrmFit::Refit);
    connect(ui.edtPoints, &QPlainTextEdit::textChanged, timer, qOverload<>(&QTimer::start));
    connect(ui.cbbModel, &QComboBox::currentIndexChanged, this, &TfrmFit::ModelChosen);
    connect(ui.cbbKnown, &QComboBox::currentIndexChanged, this, &TfrmFit::KnownChosen);
    for (QComboBox* list : {ui.cbbWidth, ui.cbbLocal})
        connect(list, &QComboBox::currentIndexChanged, this, &TfrmFit::Refit);
    connect(ui.spnZone, &QSpinBox::valueChanged, this, &TfrmFit::Refit);
    connect(ui.chkSouth, &QCheckBox::toggled, this, &TfrmFit::Refit);
    connect(ui.tblPoints, &QTableWidget::itemChanged, this, &TfrmFit::PointTicked);
    connect(ui.btnOpen, &QPushButton::clicked, this, &TfrmFit::ChoosePoints);
    connect(ui.btnSave, &QPushButton::clicked, this, &TfrmFit::ChooseSaveFile);
    // Fills the known-system list and the table's columns, which Request and ShowResiduals depend
    // on, and runs the first fit.
    ModelChosen();
}

// An empty list's index of -1 clamps to 0, the similarity model.
TFitModel TfrmFit::Model() const { return kModels[std::clamp(ui.cbbModel->currentIndex(), 0, 3)]; }

TFitRequest TfrmFit::Request() const {
    TFitRequest request;
    request.model = Model();
    // known_ is filled by ModelChosen before the first Request; an index of -1 is read as the
    // first entry.
    request.known = known_[static_cast<std::size_t>(std::max(ui.cbbKnown->currentIndex(), 0))];
    request.localEllipsoid =
        BuiltInSystems().All()[static_cast<std::size_t>(std::max(ui.cbbLocal->currentIndex(), 0))];
    request.width = ui.cbbWidth->currentIndex() == 1 ? TZoneWidth::Three : TZoneWidth::Six;
    // A zone of 0 leaves request.zone unset.
    if (ui.spnZone->value() > 0) request.zone = ui.spnZone->value();
    request.north = !ui.chkSouth->isChecked();
    request.delimiter = kAnyDelimiter;
    return request;
}

// The known systems and the row's fields of the model; the known system chosen before
// stays where the new list has it.
void TfrmFit::ModelChosen() {
    const TFitModel model = Model();
    // The endpoint is taken before known_ is rebuilt, since the index only means something in the
    // old list.
    const int index = ui.cbbKnown->currentIndex();
    const TEndpoint chosen =
        index >= 0 && index < static_cast<int>(known_.size()) ? known_[index] : TEndpoint{};
    known_ = KnownEndpoints(model);
    {
        // Blocked so that clearing and refilling the list does not run KnownChosen for each
        // change; it runs once, at the end of this method.
        const QSignalBlocker blocker(ui.cbbKnown);
        ui.cbbKnown->clear();
        for (const TEndpoint& endpoint : known_)
            ui.cbbKnown->addItem(EndpointCaption(endpoint));
        const auto at = std::find(known_.begin(), known_.end(), chosen);
        // Example: a plane chosen for the affine model stays chosen under tmerc, whose list also
        // has it; under helmert7, which lists no planes, the first entry is taken.
        ui.cbbKnown->setCurrentIndex(at == known_.end() ? 0
                                                        : static_cast<int>(at - known_.begin()));
    }
    const bool shift = model == TFitModel::Helmert7;
    ui.lblLocal->setEnabled(shift);
    ui.cbbLocal->setEnabled(shift);
    ui.edtPoints->setPlaceholderText(
        shift ? tr("Paste the points here, one a line (cells copied from a spreadsheet too): "
                   "name, local lat, lon and height, known lat, lon and height")
        : model == TFitModel::Tmerc
            ? tr("Paste the points here, one a line (cells copied from a spreadsheet too): "
                 "name, local easting and northing, known lat and lon (or a known plane's "
                 "easting and northing)")
            : tr("Paste the points here, one a line (cells copied from a spreadsheet too): "
                 "name, local easting and northing, known easting and northing"));
    // The columns follow the cells ShowResiduals makes: two residuals, a third (dU) only for the
    // shift, then length, left-out length and mark.
    QStringList header = {tr("Point"), tr("dE, m"), tr("dN, m")};
    if (shift) header << tr("dU, m");
    header << tr("Length, m") << tr("Left out, m") << tr("Mark");
    ui.tblPoints->setColumnCount(static_cast<int>(header.size()));
    ui.tblPoints->setHorizontalHeaderLabels(header);
    KnownChosen();
}

// The zone, its width and the hemisphere belong to a known plane.
void TfrmFit::KnownChosen() {
    // Only a plane endpoint reads the zone, width and hemisphere, so they are disabled for a
    // geodetic one.
    const bool plane = Request().known.plane;
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui.cbbWidth, ui.lblZone, ui.spnZone, ui.chkSouth})
        control->setEnabled(plane);
    Refit();
}

// The points as they stand, the unticked ones left out.
void TfrmFit::Refit() {
    // Cleared first, so that a refusal leaves no earlier fit behind: Save stays off and SaveTo
    // answers with the summary's reason.
    points_.reset();
    result_.reset();
    ui.btnSave->setEnabled(false);
    const TFitRequest request = Request();
    const auto read = ReadFitPoints(ui.edtPoints->toPlainText().toStdString(), request);
    if (const auto* refused = std::get_if<std::string>(&read)) {
        ui.lblSummary->setText(QString::fromStdString(*refused));
        ShowResiduals();
        return;
    }
    points_ = std::get<TFitPoints>(read);
    // Ticks are kept by name, so a point left out stays left out when the text is edited and read
    // again; points sharing a name share one tick.
    for (TCommonPoint& point : points_->points) point.excluded = unticked_.count(point.name) > 0;
    // The fit uses the ellipsoid of the known system.
    const auto fit = FitSystem(request.model, points_->points, request.known.system->ellipsoid);
    if (const auto* refused = std::get_if<std::string>(&fit)) {
        ui.lblSummary->setText(QString::fromStdString(*refused));
    } else {
        result_ = std::get<TFitResult>(fit);
        ui.lblSummary->setText(Summary());
        ui.btnSave->setEnabled(true);
    }
    ShowResiduals();
}

// The fitted parameters, the root mean square, the standard error and the largest residual.
QString TfrmFit::Summary() const {
    // Called only from Refit after result_ is set; the index of the largest residual refers into
    // points_.
    const TFitResult& result = *result_;
    QString summary;
    if (result.model == TFitModel::Helmert7) {
        const TSevenParameters& p = result.shift;
        summary = tr("Translation %1, %2, %3 m; rotations %4\", %5\", %6\" (coordinate frame); "
                     "scale %7 ppm")
                      .arg(Number(p[0], 4), Number(p[1], 4), Number(p[2], 4), Number(p[3], 6),
                           Number(p[4], 6), Number(p[5], 6), Number(p[6], 6));
    } else if (result.model == TFitModel::Tmerc) {
        const TTmercParameters& p = result.projection;
        summary = tr("Central meridian %1°, scale %2 (%3 ppm), false easting %4 m, false "
                     "northing %5 m")
                      .arg(Number(p.centralMeridian, 10), Number(p.scale, 12),
                           Number((p.scale - 1) * 1e6, 4), Number(p.falseEasting, 4),
                           Number(p.falseNorthing, 4));
    } else {
        const TPlaneKey& key = result.key;
        // Example: a rotation of 0.001 rad shows about 0.05729578° and 206.265"; a scale of
        // 1.000012 shows 12.000 ppm.
        const double degrees = key.Rotation() * 180 / std::numbers::pi;
        summary = tr("Scale %1 (%2 ppm), rotation %3° (%4\")")
                      .arg(Number(key.Scale(), 9), Number((key.Scale() - 1) * 1e6, 3),
                           Number(degrees, 8), Number(degrees * 3600, 3));
    }
    summary += tr("; RMS %1 m over %2 points").arg(Number(result.rms, 4)).arg(result.used);
    // Without a standard error the text says the points leave no degree of freedom; the RMS is
    // still given above.
    summary += result.standardError ? tr("; standard error %1 m, %2 degrees of freedom")
                                          .arg(Number(*result.standardError, 4))
                                          .arg(result.freedom)
                                    : tr("; no degree of freedom");
    summary += tr("; largest residual %1")
                   .arg(QString::fromStdString(points_->points[result.largest].name));
    if (result.correlated)
        summary += tr("; %1 correlates with the other parameters by %2: the points fix them "
                      "only together, so that one by one they mean little")
                       .arg(QString::fromStdString(result.correlated->parameter))
                       .arg(Number(result.correlated->correlation, 6));
    return summary;
}

void TfrmFit::ShowResiduals() {
    // Blocked so that the items set here do not emit itemChanged and run PointTicked, which would
    // refit and rebuild the table again.
    const QSignalBlocker blocker(ui.tblPoints);
    const std::size_t count = points_ ? points_->points.size() : 0;
    ui.tblPoints->setRowCount(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const TCommonPoint& point = points_->points[i];
        const int row = static_cast<int>(i);
        auto* name = new QTableWidgetItem(QString::fromStdString(point.name));
        // The name can be ticked but not edited or selected; its tick is what PointTicked reads.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        name->setCheckState(point.excluded ? Qt::Unchecked : Qt::Checked);
        ui.tblPoints->setItem(row, 0, name);
        QStringList cells;
        // Without a fit the row shows only the name and its tick; cells.value gives an empty text
        // for each missing cell.
        if (result_) {
            const TFitResidual& r = result_->residuals[i];
            cells << Number(r.residual[0], 4) << Number(r.residual[1], 4);
            if (result_->model == TFitModel::Helmert7) cells << Number(r.residual[2], 4);
            cells << Number(r.length, 4)
                  << (r.leftOutLength ? Number(*r.leftOutLength, 4) : QString())
                  << (point.excluded ? tr("left out")
                      : r.marked     ? tr("blunder")
                                     : QString());
        }
        for (int column = 1; column < ui.tblPoints->columnCount(); ++column) {
            auto* cell = new QTableWidgetItem(cells.value(column - 1));
            cell->setFlags(Qt::ItemIsEnabled);
            ui.tblPoints->setItem(row, column, cell);
        }
    }
}

void TfrmFit::PointTicked() {
    // The set is rebuilt from the whole table, so names no longer among the points drop out of it.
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
    // When the file cannot be opened the text stays as it was.
    if (file.open(QIODevice::ReadOnly))
        ui.edtPoints->setPlainText(QString::fromUtf8(file.readAll()));
    Refit();
}

std::optional<QString> TfrmFit::SaveTo(const QString& path) {
    // Without a fit the reason is the refusal the summary shows.
    if (!result_ || !points_) return ui.lblSummary->text();
    const std::string text =
        FittedSystemText(Request(), *points_, *result_, ui.edtName->text().toStdString());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) < 0 || !file.commit())
        return file.errorString();
    TSystemPtr opened;
    // The saved file is opened as a user system; TfrmLists adds systems through TOpenedSystems'
    // Added signal. The open's result, a reason when it fails, is the answer.
    return TOpenedSystems::Instance().Open(path, opened);
}

void TfrmFit::ChooseSaveFile() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the system"), {},
                                                      tr("System files (*.sys);;All files (*)"));
    if (path.isEmpty()) return;
    // A returned reason replaces the summary; a successful save leaves the summary as it was.
    if (const auto reason = SaveTo(path)) ui.lblSummary->setText(*reason);
}
