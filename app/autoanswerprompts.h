#pragma once

#include "platform/prompts.h"

// For unattended runs of the whole program (tests of the executable, the screenshot tool): every
// box is written to the standard error as one line, "PROMPT <kind>: <title> | <text>", and answered
// at once: questions with the given answer, file dialogs with nothing chosen. A box of standard
// buttons takes Yes (or Save) for "yes", No (or Discard) for "no", so that "no" lets a changed
// dialog close without writing; Cancel only where neither is offered. main() installs it when the
// environment variable LUMAQ_ANSWER_PROMPTS is "yes" or "no" (the answer to questions).
class AutoAnswerPrompts : public Prompts
{
public:
    explicit AutoAnswerPrompts(bool answerYes);

    void message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                 Qt::TextFormat format) override;
    bool question(QWidget* parent, Icon icon, const QString& title, const QString& text) override;
    int choose(QWidget* parent, Icon icon, const QString& title, const QString& text,
               const QStringList& buttons) override;
    int askStandard(QWidget* parent, Icon icon, const QString& title, const QString& text,
                    const QString& informativeText, int buttons, int defaultButton,
                    const QList<QPair<int, QString>>& texts) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QStringList openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;

private:
    static void write(const char* kind, const QString& title, const QString& text);
    bool m_answerYes;
};
