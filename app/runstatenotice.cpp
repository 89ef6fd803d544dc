/*
 * Builds the warning shown at start when another user can change a folder on the way to the
 * bootloader record. sayAtStart() asks atStart() for the text; atStart() takes the folder and the
 * verdict on it from FwPlatform, works out the wait in seconds and passes all three to textFor().
 * An empty text means at each stage that there is nothing to say, and then no box appears. Nothing
 * is kept between calls.
 */
#include "runstatenotice.h"

#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/fwplatform.h"
#include "platform/foldersharing.h"
#include "platform/prompts.h"

#include <QCoreApplication>
#include <QDir>

#include <grp.h>
#include <pwd.h>
#include <vector>

namespace {

// Translations are looked up under the fixed context "RunStateNotice", so the entries in the
// translation files must carry that same context.
QString tr(const char* text)
{
    return QCoreApplication::translate("RunStateNotice", text);
}

// "nobody (65534)", or the number alone for one the system does not know.
QString named(quint32 id, bool group)
{
    // The lookup writes the entry's strings into this buffer and `name` points into it, so the
    // buffer has to live until the return line has copied the name into a QString.
    std::vector<char> buffer(16384);
    char* name = nullptr;
    if (group) {
        struct group entry
        {
        };
        struct group* found = nullptr;
        // A return of 0 with `found` still null means that no such group exists, so both are
        // tested. On an error, or when the entry does not fit the buffer, `name` stays null and
        // the number is shown alone.
        if (::getgrgid_r(gid_t(id), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
            name = found->gr_name;
    } else {
        struct passwd entry
        {
        };
        struct passwd* found = nullptr;
        if (::getpwuid_r(uid_t(id), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
            name = found->pw_name;
    }
    return name ? QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(name)).arg(id) : QString::number(id);
}

QString whoText(const FwRunState::SharedWay& way)
{
    // `way.id` is a user id for Owner and AclUser and a group id for AclGroup and GroupWrite; the
    // flag given to named() must match, or the number is looked up in the wrong database.
    switch (FolderSharing::Why(way.why)) {
    case FolderSharing::Why::OthersWrite:
        return tr("every user may write it");
    case FolderSharing::Why::Owner:
        return tr("it belongs to the user %1").arg(named(way.id, false));
    case FolderSharing::Why::AclUser:
        return tr("an ACL lets the user %1 write it").arg(named(way.id, false));
    case FolderSharing::Why::AclGroup:
        return tr("an ACL lets the group %1 write it").arg(named(way.id, true));
    case FolderSharing::Why::GroupWrite:
        return tr("its group %1 may write it").arg(named(way.id, true));
    case FolderSharing::Why::None:
        break;
    }
    return QString();
}

} // namespace

QString RunStateNotice::textFor(const QString& folder, const FwRunState::SharedWay& way, int horizonSeconds)
{
    if (!way.isShared())
        return QString();
    // All four values go into one arg() call, which fills the places in a single pass: a folder
    // whose name contains "%2" is shown as it is.
    return tr("The program keeps its record of the devices it puts into bootloader mode in its folder %1, "
              "but the folder %2 on the way to it can be changed by another user (%3), so the program "
              "cannot trust that record. What this costs: a device left in bootloader mode by a run of the "
              "program that was killed or lost its power is not released by the next run (it stays there "
              "until its own time-out, some minutes), and the first firmware update, backup, restore or "
              "replacement of every run first waits about %4 seconds for what an earlier run may have left "
              "on its way over the network.\n"
              "To avoid it, start the program with a program folder that only you or root can change, all "
              "the way down to it (for example a folder made with \"mkdir -m 700\" in your home folder, "
              "given in LUMAQ_PROGRAM_DIR).")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(way.folder), whoText(way),
             QString::number(horizonSeconds));
}

QString RunStateNotice::atStart()
{
    const QString folder = FwPlatform::runStateFolder();
    if (folder.isEmpty())
        return QString();
    // Microseconds to whole seconds, rounded to the nearest: 2600000 gives 3100000 / 1000000 = 3,
    // and 2400000 gives 2.
    const int seconds = int((BootloaderMailbox::AnswerHorizonUs() + 500000) / 1000000);
    return textFor(folder, FwPlatform::runStateSharedWay(), seconds);
}

bool RunStateNotice::sayAtStart(QWidget* parent)
{
    const QString text = atStart();
    if (text.isEmpty())
        return false;
    Prompts::instance().message(parent, Prompts::Icon::Warning, tr("Lumaq Revura"), text);
    return true;
}
