#pragma once

#include "platform/prompts.h"

#include <QList>
#include <QMutex>
#include <QQueue>
#include <QVariant>

// Answers the program's prompts by script and records every prompt shown. Installed for the
// scope of the object. Thread-safe: workers raise prompts from their own threads.
class ScriptedPrompts : public Prompts
{
public:
    struct Shown
    {
        QString kind; // "message", "question", "choose", "standard", "open", "openMany", "save", "dir"
        Icon icon;
        QString title;
        QString text;
        QString directory; // file dialogs: the start folder and the filter
        QString filter;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Answers, taken in order; when the queue is empty the defaults below are used.
    void answerQuestion(bool yes);
    void answerChoice(int index);
    void answerFile(const QString& path); // also for save and folder dialogs
    void answerFiles(const QStringList& paths);
    void setDefaultQuestionAnswer(bool yes) { m_defaultYes = yes; }

    QList<Shown> shown() const;
    // The texts of every prompt shown so far.
    QStringList texts() const;
    void clear();

    void message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                 Qt::TextFormat format) override;
    bool question(QWidget* parent, Icon icon, const QString& title, const QString& text) override;
    int choose(QWidget* parent, Icon icon, const QString& title, const QString& text,
               const QStringList& buttons) override;
    // Answered by the next answerChoice() (a QMessageBox::StandardButton value); Cancel by default.
    int askStandard(QWidget* parent, Icon icon, const QString& title, const QString& text,
                    const QString& informativeText, int buttons, int defaultButton,
                    const QList<QPair<int, QString>>& texts) override;
    QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override;
    QStringList openFileNames(QWidget*, const QString& caption, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&) override;
    QString existingDirectory(QWidget*, const QString& caption, const QString&) override;

private:
    QVariant next();
    void record(const QString& kind, Icon icon, const QString& title, const QString& text);
    void noteFileDialog(const QString& dir, const QString& filter);

    mutable QMutex m_mutex;
    QQueue<QVariant> m_answers;
    QList<Shown> m_shown;
    bool m_defaultYes = false;
};
