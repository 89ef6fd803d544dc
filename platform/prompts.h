#pragma once

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <Qt>

class QWidget;

// Every message box, yes/no question and file dialog of the program goes through this service,
// so that tests can answer them by script (see tests/common/scriptedprompts.h).
class Prompts
{
public:
    enum class Icon { NoIcon, Information, Warning, Critical, Question };

    virtual ~Prompts();

    static Prompts& instance();
    // Replaces the service (tests); nullptr restores the real dialogs. Not owned.
    static void setInstance(Prompts* prompts);

    // A box with an OK button. Rich text is shown as such only with Qt::RichText.
    virtual void message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                         Qt::TextFormat format = Qt::PlainText);
    // Yes/No question; true on Yes.
    virtual bool question(QWidget* parent, Icon icon, const QString& title, const QString& text);
    // A box with buttons of the given texts; the index of the button pressed, -1 when closed.
    virtual int choose(QWidget* parent, Icon icon, const QString& title, const QString& text,
                       const QStringList& buttons);

    // A box with standard buttons (QMessageBox::StandardButton values or-ed) and an informative
    // text; `texts` renames buttons. The button pressed; the escape button's (Cancel where offered)
    // when the box is closed with Esc or its window button.
    virtual int askStandard(QWidget* parent, Icon icon, const QString& title, const QString& text,
                            const QString& informativeText, int buttons, int defaultButton,
                            const QList<QPair<int, QString>>& texts = {});
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter);
    virtual QStringList openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter);
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter);
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir);
};
