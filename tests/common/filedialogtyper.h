#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Answers the next real file dialog as the installer does: once a QFileDialog is the active modal
// window, types `name` into its file name field and presses Return. The folder the dialog showed
// at that moment is kept.
class FileDialogTyper : public QObject
{
public:
    explicit FileDialogTyper(const QString& name);

    bool typed() const { return m_typed; }
    QString shownFolder() const { return m_folder; }

private:
    QTimer m_timer;
    QString m_name;
    QString m_folder;
    bool m_typed = false;
};
