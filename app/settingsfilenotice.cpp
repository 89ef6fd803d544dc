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

enum class Spoiled
{
    No,
    Refused,    // what is at the name is not taken for the file
    Unreadable, // it could not be read
    Malformed,  // the INI reader could not read all of it
};

Spoiled spoiledOf(const SettingsFile& file)
{
    switch (file.health()) {
    case SettingsFile::Health::Refused:
        return Spoiled::Refused;
    case SettingsFile::Health::Unreadable:
        return Spoiled::Unreadable;
    case SettingsFile::Health::Malformed:
        return Spoiled::Malformed;
    case SettingsFile::Health::Fine:
        break;
    }
    return Spoiled::No;
}

// A sentence of the store's reason, which comes without its full stop.
QString sentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString wrongOf(Spoiled spoiled, const QString& path, const SettingsFile& file)
{
    const QString name = QDir::toNativeSeparators(path);
    if (spoiled == Spoiled::Malformed)
        return tr("%1 holds lines that cannot be read as settings, and the program never writes over such "
                  "a file.")
            .arg(name);
    return tr("The program does not use %1: %2").arg(name, sentence(file.problem()));
}

QString cureOf(Spoiled spoiled)
{
    switch (spoiled) {
    case Spoiled::Refused:
        return tr("To mend it, remove what is at that name: the program then makes the file anew.");
    case Spoiled::Unreadable:
        return tr("To mend it, make the file readable or delete it: the program then makes it anew with its "
                  "defaults.");
    case Spoiled::Malformed:
        return tr("To mend it, correct the file or delete it: the program then makes it anew with its "
                  "defaults.");
    case Spoiled::No:
        break;
    }
    return QString();
}

QString meanwhileOf(SettingsFileNotice::Which which, Spoiled spoiled)
{
    if (which == SettingsFileNotice::Which::Language)
        return tr("Meanwhile the program keeps the language it is shown in, and the language cannot be "
                  "changed.");
    if (spoiled == Spoiled::Malformed)
        return tr("Meanwhile the program uses the settings it could read and the default of every other one, "
                  "and the preferences cannot be saved.");
    return tr(
        "Meanwhile the program uses the default of every setting, and the preferences cannot be saved.");
}

} // namespace

QString SettingsFileNotice::trouble(const QString& path)
{
    const SettingsFile file(path);
    const Spoiled spoiled = spoiledOf(file);
    if (spoiled == Spoiled::No)
        return QString();
    return wrongOf(spoiled, path, file) + QLatin1Char('\n') + cureOf(spoiled);
}

QString SettingsFileNotice::atStart(Which which, const QString& path)
{
    const SettingsFile file(path);
    const Spoiled spoiled = spoiledOf(file);
    if (spoiled == Spoiled::No)
        return QString();
    return wrongOf(spoiled, path, file) + QLatin1Char(' ') + meanwhileOf(which, spoiled) + QLatin1Char('\n') +
           cureOf(spoiled);
}

bool SettingsFileNotice::sayAtStart(QWidget* parent)
{
    QStringList said;
    for (const auto& [which, path] :
         {std::pair{Which::Settings, AppSettings::filePath()},
          std::pair{Which::Language, ProgramFolder::filePath(QStringLiteral("language.ini"))}}) {
        const QString text = atStart(which, path);
        if (!text.isEmpty())
            said << text;
    }
    if (said.isEmpty())
        return false;
    Prompts::instance().message(parent, Prompts::Icon::Warning, tr("Lumaq Revura"),
                                said.join(QStringLiteral("\n\n")));
    return true;
}
