/*
 * Answers prompts without opening a window: the overrides pass their title or caption to write(),
 * which logs one line, and then return a fixed result. Only question() and askStandard() depend on
 * m_answerYes, set once at construction; message() has nothing to return, and the others report
 * that nothing was chosen.
 */
#include "autoanswerprompts.h"

#include <QMessageBox>

#include <cstdio>

AutoAnswerPrompts::AutoAnswerPrompts(bool answerYes) : m_answerYes(answerYes) {}

void AutoAnswerPrompts::write(const char* kind, const QString& title, const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The toUtf8() temporaries live until fprintf returns, so the pointers into them stay valid
    // for the call.
    std::fprintf(stderr, "PROMPT %s: %s | %s\n", kind, title.toUtf8().constData(), flat.toUtf8().constData());
    std::fflush(stderr);
}

void AutoAnswerPrompts::message(QWidget*, Icon, const QString& title, const QString& text, Qt::TextFormat)
{
    write("message", title, text);
}

bool AutoAnswerPrompts::question(QWidget*, Icon, const QString& title, const QString& text)
{
    write("question", title, text);
    return m_answerYes;
}

int AutoAnswerPrompts::choose(QWidget*, Icon, const QString& title, const QString& text, const QStringList&)
{
    write("choose", title, text);
    // -1 is no index into the button list, and it is returned whichever answer was set.
    return -1;
}

int AutoAnswerPrompts::askStandard(QWidget*, Icon, const QString& title, const QString& text,
                                   const QString& informativeText, int buttons, int defaultButton,
                                   const QList<QPair<int, QString>>&)
{
    write("standard", title, informativeText.isEmpty() ? text : text + QLatin1Char(' ') + informativeText);
    const std::initializer_list<int> yes = {QMessageBox::Yes, QMessageBox::Save, QMessageBox::Ok};
    const std::initializer_list<int> no = {QMessageBox::No, QMessageBox::Discard, QMessageBox::Cancel};
    // The first offered button in the order of the list wins: with Save, Discard and Cancel
    // offered, yes gives Save and no gives Discard. When none of the three is offered, the
    // caller's default is returned.
    for (int button : m_answerYes ? yes : no) {
        if (buttons & button)
            return button;
    }
    return defaultButton;
}

QString AutoAnswerPrompts::openFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    write("open", caption, QString());
    return QString();
}

QStringList AutoAnswerPrompts::openFileNames(QWidget*, const QString& caption, const QString&, const QString&)
{
    write("open", caption, QString());
    return QStringList();
}

QString AutoAnswerPrompts::saveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    write("save", caption, QString());
    return QString();
}

QString AutoAnswerPrompts::existingDirectory(QWidget*, const QString& caption, const QString&)
{
    write("folder", caption, QString());
    return QString();
}
