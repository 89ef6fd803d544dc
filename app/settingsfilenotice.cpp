/*
 * Puts together what the user reads about a settings file that cannot be used as it is. Both
 * trouble() and atStart() open the file through SettingsFile, stop with an empty text when its
 * state is no fault, and otherwise join the parts made by wrongOf() and cureOf(); atStart() adds
 * meanwhileOf() between them. sayAtStart() gathers the texts of both files into one box. The state
 * is read afresh on each call, so a file mended in between is no longer reported.
 */
#include "settingsfilenotice.h"

#include "common/appsettings.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SettingsFileNotice", text);
}

using State = SettingsFile::State;

// What is wrong with a file: every state but these two.
bool spoiled(State state)
{
    // Written as an exclusion, so a state added to SettingsFile counts as spoiled at once; it then
    // needs its own case in cureOf(), which otherwise gives an empty cure.
    return state != State::Sound && state != State::Missing;
}

// A sentence of the store's reason, which comes without its full stop.
QString sentence(QString text)
{
    // "cannot be opened " becomes "cannot be opened."; a reason that already ends in a full stop
    // gets no second one, and an empty reason stays empty.
    text = text.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString wrongOf(const QString& path, const SettingsFile& file)
{
    const QString name = QDir::toNativeSeparators(path);
    // Malformed has a wording of its own; the other spoiled states show the reason that
    // SettingsFile gives.
    if (file.state() == State::Malformed)
        return tr("%1 holds lines that cannot be read as settings, and the program never writes over such "
                  "a file.")
            .arg(name);
    return tr("The program does not use %1: %2").arg(name, sentence(file.reason()));
}

QString cureOf(State state)
{
    switch (state) {
    case State::Refused:
        return tr("To mend it, remove what is at that name: the program then makes the file anew.");
    case State::Unreadable:
        return tr("To mend it, make the file readable or delete it: the program then makes it anew with its "
                  "defaults.");
    case State::Malformed:
        return tr("To mend it, correct the file or delete it: the program then makes it anew with its "
                  "defaults.");
    case State::TooLarge:
        return tr("To mend it, delete the file: the program then makes it anew with its defaults.");
    case State::Sound:
    case State::Missing:
        break;
    }
    return QString();
}

QString meanwhileOf(SettingsFileNotice::Which which, State state)
{
    // The language file is dealt with before the state is looked at: its text is the same for
    // every spoiled state, while the settings differ between a file read in part and one not used
    // at all.
    if (which == SettingsFileNotice::Which::Language)
        return tr("Meanwhile the program keeps the language it is shown in, and the language cannot be "
                  "changed.");
    if (state == State::Malformed)
        return tr("Meanwhile the program uses the settings it could read and the default of every other one, "
                  "and the preferences cannot be saved.");
    return tr(
        "Meanwhile the program uses the default of every setting, and the preferences cannot be saved.");
}

} // namespace

QString SettingsFileNotice::trouble(const QString& path)
{
    const SettingsFile file(path);
    if (!spoiled(file.state()))
        return QString();
    // The cure starts on a line of its own; atStart() keeps the same break and puts its extra
    // sentence on the first line.
    return wrongOf(path, file) + QLatin1Char('\n') + cureOf(file.state());
}

QString SettingsFileNotice::atStart(Which which, const QString& path)
{
    const SettingsFile file(path);
    if (!spoiled(file.state()))
        return QString();
    return wrongOf(path, file) + QLatin1Char(' ') + meanwhileOf(which, file.state()) + QLatin1Char('\n') +
           cureOf(file.state());
}

bool SettingsFileNotice::sayAtStart(QWidget* parent)
{
    QStringList said;
    // The order of the pairs is the order of the paragraphs in the box: the settings first, then
    // the language. Both pairs must have the same type for the list to be deduced.
    for (const auto& [which, path] :
         {std::pair{Which::Settings, AppSettings::filePath()},
          std::pair{Which::Language, ProgramFolder::filePath(QStringLiteral("language.ini"))}}) {
        const QString text = atStart(which, path);
        if (!text.isEmpty())
            said << text;
    }
    if (said.isEmpty())
        return false;
    // One box for both files, their texts parted by an empty line.
    Prompts::instance().message(parent, Prompts::Icon::Warning, tr("Lumaq Revura"),
                                said.join(QStringLiteral("\n\n")));
    return true;
}
