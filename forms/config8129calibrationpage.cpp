#include "config8129calibrationpage.h"
#include "ui_config8129calibrationpage.h"

namespace {

// The bar's gradient reaches green at value / 256 of its height.
const QString BarStyleHead = QStringLiteral("background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:");
const QString BarStyleTail =
    QStringLiteral(", stop:0 rgba(255,0, 0, 255), stop:0.5 rgba(255, 255, 0, 255), "
                   "stop:0.5 rgba(255,255,0, 255), stop:1 rgba(0,255, 0, 255))");

} // namespace

Config8129CalibrationPage::Config8129CalibrationPage(QWidget* parent)
    : QDialog(parent), ui(new Ui::Config8129CalibrationPage)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setEnabled(false);
    connect(ui->btnCloseCall, &QPushButton::released, this, &Config8129CalibrationPage::OnCloseCallBtnReleased);
}

Config8129CalibrationPage::~Config8129CalibrationPage()
{
    delete ui;
}

void Config8129CalibrationPage::OnStartCalibration()
{
    ui->lblCalibrationValue->setText(QStringLiteral("---"));
    setEnabled(true);
    show();
}

void Config8129CalibrationPage::OnStopCalibration()
{
    setEnabled(false);
    hide();
}

void Config8129CalibrationPage::OnEchoAmplitudeReceived(uint16_t value)
{
    // Six significant digits never turn into exponent form for a 16-bit value divided by 256.
    ui->lblCalibrationBar->setStyleSheet(BarStyleHead + QString::number(value / 256.0, 'g', 6) + BarStyleTail);
    ui->lblCalibrationValue->setText(QString::number(value));
}

void Config8129CalibrationPage::OnCloseCallBtnReleased()
{
    emit close_call();
}

void Config8129CalibrationPage::OnError(uchar serverSide)
{
    ui->lblCalibrationValue->setText(serverSide ? tr("Server Socket Error") : tr("Client Socket Error"));
}
