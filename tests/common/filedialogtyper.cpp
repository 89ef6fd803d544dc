/*
 * Polls every 20 ms for a modal QFileDialog with a visible name field, then answers it once.
 */
#include "filedialogtyper.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

FileDialogTyper::FileDialogTyper(const QString& name) : m_name(name)
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit || !edit->isVisible())
            return;
        // Stopped before typing, so that no further timeout can enter the name again. The folder
        // is read before Return closes the dialog.
        m_timer.stop();
        m_typed = true;
        m_folder = dialog->directory().absolutePath();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, m_name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    m_timer.start(20);
}
