#pragma once

#include <QObject>

class QWindow;

// Progress on the taskbar button. This desktop has no such button, so the adapter only keeps
// the state it is given (tests read it back).
class TaskbarProgress : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int value() const { return m_value; }
    bool isVisible() const { return m_visible; }

public slots:
    void setRange(int minimum, int maximum);
    void setMinimum(int minimum) { setRange(minimum, m_maximum); }
    void setMaximum(int maximum) { setRange(m_minimum, maximum); }
    void setValue(int value);
    void setVisible(bool visible) { m_visible = visible; }
    void show() { m_visible = true; }
    void hide() { m_visible = false; }
    void reset();

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    bool m_visible = false;
};

class TaskbarButton : public QObject
{
    Q_OBJECT
public:
    explicit TaskbarButton(QObject* parent = nullptr);

    void setWindow(QWindow* window) { m_window = window; }
    QWindow* window() const { return m_window; }
    TaskbarProgress* progress() const { return m_progress; }

private:
    QWindow* m_window = nullptr;
    TaskbarProgress* m_progress;
};
