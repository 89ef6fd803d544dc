#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>

class QWidget;

// A caution shown once per load: the first mouse press on any watched control after arm() only
// raises a warning box and is swallowed; later presses reach the control. Disarmed, it stays out of
// the way (for instance while firmware gates refuse the same controls).
class CautionOnce : public QObject
{
    Q_OBJECT

public:
    CautionOnce(QWidget* page, const QString& text, std::initializer_list<QWidget*> controls);

    void arm() { m_armed = true; }
    void disarm() { m_armed = false; }
    bool isArmed() const { return m_armed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    QString m_text;
    bool m_armed = false;
};
