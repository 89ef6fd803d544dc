#include "app/autoanswerprompts.h"
#include "app/programentry.h"
#include "platform/lumaqlog.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    LumaqLog::quietPlainDebugUnlessEnabled();
    ProgramEntry::setApplicationAttributes();
    QApplication app(argc, argv);

    std::unique_ptr<AutoAnswerPrompts> unattended;
    const QString answer = qEnvironmentVariable("LUMAQ_ANSWER_PROMPTS");
    if (answer == QLatin1String("yes") || answer == QLatin1String("no")) {
        unattended = std::make_unique<AutoAnswerPrompts>(answer == QLatin1String("yes"));
        Prompts::setInstance(unattended.get());
    }

    // One program a machine, the machine's lock whatever the environment: tests that run this
    // executable side by side give each run a /run of its own (tools/lockfolder-run.sh).
    ProgramEntry entry;
    if (const std::optional<int> status = entry.start(QCoreApplication::arguments()))
        return *status;
    return QApplication::exec();
}
