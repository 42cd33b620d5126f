#include "frm_SheetCard.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "ErrorBox.h"
#include "SheetCardText.h"
#include "SheetDrawing.h"
#include "WindowReasons.h"

namespace {

// The size the drawing is saved at, in device-independent pixels; PNG at twice as many.
constexpr QSizeF kSavedSize(900, 900);
constexpr qreal kPngRatio = 2;

}  // namespace

// The drawing, fitted to the widget and painted at the screen's own resolution.
class TSheetView : public QWidget {
  public:
    using QWidget::QWidget;
    std::optional<TSheetCard> card;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (card) PaintSheetScene(painter, SheetScene(*card, size()));
    }
};

TfrmSheetCard::TfrmSheetCard(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSheetCard");
    // A window takes no font or colours from its parent by itself; the card looks like
    // the window it belongs to.
    if (parent) {
        setFont(parent->font());
        setPalette(parent->palette());
    }
    cbbScale_ = new QComboBox(this);
    cbbScale_->setObjectName("cbbScale");
    for (int scale = 0; scale < SheetScaleCount; ++scale) cbbScale_->addItem(QString());
    lblText_ = new QLabel(this);
    lblText_->setObjectName("lblCardText");
    lblText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_ = new TSheetView(this);
    view_->setObjectName("sheetView");
    view_->setMinimumSize(360, 360);
    btnSavePng_ = new QPushButton(this);
    btnSavePng_->setObjectName("btnSavePng");
    btnSaveSvg_ = new QPushButton(this);
    btnSaveSvg_->setObjectName("btnSaveSvg");
    btnClose_ = new QPushButton(this);
    btnClose_->setObjectName("btnClose");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbbScale_);
    buttons->addStretch();
    for (QPushButton* button : {btnSavePng_, btnSaveSvg_, btnClose_}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(lblText_);
    layout->addWidget(view_, 1);

    cbbScale_->setCurrentIndex(static_cast<int>(TSheetScale::S100k));
    connect(cbbScale_, &QComboBox::currentIndexChanged, this, &TfrmSheetCard::Refresh);
    connect(btnSavePng_, &QPushButton::clicked, this, [this] { Save("png"); });
    connect(btnSaveSvg_, &QPushButton::clicked, this, [this] { Save("svg"); });
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::close);
    Retranslate();
    Refresh();
}

void TfrmSheetCard::ShowPoint(const std::optional<TConvertedPoint>& point) {
    point_ = point;
    Refresh();
}

TSheetScale TfrmSheetCard::Scale() const {
    return static_cast<TSheetScale>(std::max(cbbScale_->currentIndex(), 0));
}

void TfrmSheetCard::SetScale(TSheetScale scale) {
    cbbScale_->setCurrentIndex(static_cast<int>(scale));
}

// The card of the point at the chosen scale, or why there is none.
void TfrmSheetCard::Refresh() {
    card_.reset();
    QString text = tr("Convert a point to see its sheet.");
    if (point_) {
        TSheetCard card;
        std::string reason;
        try {
            if (MakeSheetCard(*point_, Scale(), card, reason))
                card_ = card;
            else
                text = TranslatedReason(reason);
        } catch (const std::exception& error) {
            ShowErrorBox(this, error);
        }
    }
    if (card_) text = Text();
    lblText_->setText(text);
    view_->card = card_;
    view_->update();
    btnSavePng_->setEnabled(card_.has_value());
    btnSaveSvg_->setEnabled(card_.has_value());
}

QString TfrmSheetCard::Text() const {
    if (!card_) return QString();
    QStringList rows;
    for (const TCardLine& line : SheetCardLines(*card_))
        rows << QString("<tr><td>%1:&nbsp;</td><td>%2</td></tr>")
                    .arg(line.caption.toHtmlEscaped(), line.value.toHtmlEscaped());
    return "<table>" + rows.join("") + "</table>";
}

QString TfrmSheetCard::DrawingFileName(const QString& suffix) const {
    QString name = card_ ? QString::fromStdString(card_->sheet) : QString("sheet");
    for (QChar& c : name)
        if (QString("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20) c = '_';
    return name + "." + suffix;
}

bool TfrmSheetCard::SaveDrawing(const QString& path, QString* reason) const {
    if (!card_) return false;
    const TSheetScene scene = SheetScene(*card_, kSavedSize);
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && path.endsWith(".svg", Qt::CaseInsensitive))
        written = file.write(SheetSceneSvg(scene, QString::fromStdString(card_->sheet))) >= 0;
    else if (written)
        written = QImageWriter(&file, "PNG").write(SheetSceneImage(scene, kPngRatio));
    written = written && file.commit();
    if (!written && reason) *reason = file.errorString();
    return written;
}

void TfrmSheetCard::Save(const QString& suffix) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString filter = suffix == "svg" ? tr("SVG drawing (*.svg)") : tr("PNG image (*.png)");
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save the drawing"), folder + "/" + DrawingFileName(suffix), filter);
    QString reason;
    if (!path.isEmpty() && !SaveDrawing(path, &reason))
        ShowErrorBox(
            this, std::runtime_error(
                      tr("Could not write %1: %2").arg(path, reason).toLocal8Bit().toStdString()));
}

void TfrmSheetCard::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    Retranslate();
    Refresh();
}

void TfrmSheetCard::Retranslate() {
    setWindowTitle(tr("Sheet"));
    for (int scale = 0; scale < SheetScaleCount; ++scale)
        cbbScale_->setItemText(scale, SheetScaleCaption(static_cast<TSheetScale>(scale)));
    cbbScale_->setAccessibleName(tr("Scale"));
    btnSavePng_->setText(tr("Save PNG..."));
    btnSaveSvg_->setText(tr("Save SVG..."));
    btnClose_->setText(tr("Close"));
}
