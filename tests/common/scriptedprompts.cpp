/*
 * Plays the user for the program's prompts: the overrides note what they were asked in m_shown,
 * and those that return something then take the oldest entry of m_answers and convert it to their
 * return type. One queue serves the different kinds of prompt, so a test must queue its answers in
 * the order the prompts will come up. A mutex guards both lists; record(), next() and
 * noteFileDialog() lock it themselves, so a caller must not hold it already.
 */
#include "scriptedprompts.h"

#include <QMessageBox>

ScriptedPrompts::ScriptedPrompts()
{
    Prompts::setInstance(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Runs before the members are destroyed, so the registered pointer is replaced while the mutex
    // and lists still exist.
    Prompts::setInstance(nullptr);
}

void ScriptedPrompts::answerQuestion(bool yes)
{
    QMutexLocker lock(&m_mutex);
    m_answers.enqueue(yes);
}

void ScriptedPrompts::answerChoice(int index)
{
    QMutexLocker lock(&m_mutex);
    m_answers.enqueue(index);
}

void ScriptedPrompts::answerFile(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    m_answers.enqueue(path);
}

void ScriptedPrompts::answerFiles(const QStringList& paths)
{
    QMutexLocker lock(&m_mutex);
    m_answers.enqueue(paths);
}

QList<ScriptedPrompts::Shown> ScriptedPrompts::shown() const
{
    QMutexLocker lock(&m_mutex);
    return m_shown;
}

QStringList ScriptedPrompts::texts() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}

void ScriptedPrompts::clear()
{
    QMutexLocker lock(&m_mutex);
    m_shown.clear();
    m_answers.clear();
}

// An invalid QVariant means the queue was empty, which isValid() tells apart from a queued false
// or 0.
QVariant ScriptedPrompts::next()
{
    QMutexLocker lock(&m_mutex);
    return m_answers.isEmpty() ? QVariant() : m_answers.dequeue();
}

void ScriptedPrompts::record(const QString& kind, Icon icon, const QString& title, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    m_shown.append(Shown{kind, icon, title, text, QString(), QString()});
}

void ScriptedPrompts::message(QWidget*, Icon icon, const QString& title, const QString& text, Qt::TextFormat)
{
    record(QStringLiteral("message"), icon, title, text);
}

bool ScriptedPrompts::question(QWidget*, Icon icon, const QString& title, const QString& text)
{
    record(QStringLiteral("question"), icon, title, text);
    const QVariant a = next();
    // After setDefaultQuestionAnswer(true), a queued false still gives false; only an empty queue
    // gives true.
    return a.isValid() ? a.toBool() : m_defaultYes;
}

int ScriptedPrompts::choose(QWidget*, Icon icon, const QString& title, const QString& text, const QStringList&)
{
    record(QStringLiteral("choose"), icon, title, text);
    const QVariant a = next();
    return a.isValid() ? a.toInt() : -1;
}

int ScriptedPrompts::askStandard(QWidget*, Icon icon, const QString& title, const QString& text,
                                 const QString& informativeText, int, int, const QList<QPair<int, QString>>&)
{
    // Both texts go into one entry, so a search through texts() finds either. With an empty
    // informative text the entry still ends in a newline.
    record(QStringLiteral("standard"), icon, title, text + QLatin1Char('\n') + informativeText);
    const QVariant a = next();
    return a.isValid() ? a.toInt() : int(QMessageBox::Cancel);
}

QString ScriptedPrompts::openFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter)
{
    record(QStringLiteral("open"), Icon::NoIcon, caption, QString());
    noteFileDialog(dir, filter);
    // An invalid QVariant becomes an empty string, as from a cancelled dialog. Answers carry no
    // kind: a leftover answerQuestion(true) would come back here as the path "true".
    return next().toString();
}

QStringList ScriptedPrompts::openFileNames(QWidget*, const QString& caption, const QString& dir,
                                           const QString& filter)
{
    record(QStringLiteral("openMany"), Icon::NoIcon, caption, QString());
    noteFileDialog(dir, filter);
    // A single path queued with answerFile() converts to a list of one.
    return next().toStringList();
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter)
{
    record(QStringLiteral("save"), Icon::NoIcon, caption, QString());
    noteFileDialog(dir, filter);
    return next().toString();
}

// Completes the entry record() has just appended; last() needs a non-empty list, so it cannot be
// called first.
void ScriptedPrompts::noteFileDialog(const QString& dir, const QString& filter)
{
    QMutexLocker lock(&m_mutex);
    m_shown.last().directory = dir;
    m_shown.last().filter = filter;
}

QString ScriptedPrompts::existingDirectory(QWidget*, const QString& caption, const QString&)
{
    record(QStringLiteral("dir"), Icon::NoIcon, caption, QString());
    return next().toString();
}
