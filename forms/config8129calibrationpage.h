#pragma once

#include <QDialog>

#include <cstdint>

namespace Ui {
class Config8129CalibrationPage;
}

// Window of a running calibration call: the echo amplitude as a number and as a bar (the lower the
// value, the more of the bar is green) and the "End Call" button. Shown by the call's start and
// hidden by its end; closing it by hand only hides it and leaves the call running.
class Config8129CalibrationPage : public QDialog
{
    Q_OBJECT

public:
    explicit Config8129CalibrationPage(QWidget* parent = nullptr);
    ~Config8129CalibrationPage() override;

signals:
    void close_call();

public slots:
    void OnStartCalibration();
    void OnStopCalibration();
    void OnEchoAmplitudeReceived(uint16_t value);
    void OnCloseCallBtnReleased();
    void OnError(uchar serverSide);

private:
    Ui::Config8129CalibrationPage* ui;
};
