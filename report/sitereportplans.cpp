/*
 * Holds the table of read plans, keyed by model ID, and the test that decides whether a step of a
 * plan runs. Small helpers make file lists and steps, two panel helpers make whole plans for
 * models that differ only in option bytes and firmware versions, and buildPlans() gathers them on
 * the first call of planFor(). The order of the steps in a plan is the order in which the device
 * is read, so moving one changes the run.
 */
#include "sitereportplans.h"

#include "common/genlib_firmware.h"

#include <QHash>

namespace SiteReportPlans {
namespace {

using Kind = Step::Kind;

QStringList inputs()
{
    return {QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__standby_state")};
}

// Each button's "conversation_and_ringing_state" file, then its "standby_state" file.
QStringList buttons(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* b : names) {
        out << QStringLiteral("action_settings__button_%1__short_pressure__conversation_and_ringing_state")
                   .arg(QLatin1String(b))
            << QStringLiteral("action_settings__button_%1__short_pressure__standby_state")
                   .arg(QLatin1String(b));
    }
    return out;
}

QStringList one(const char* name)
{
    return {QString::fromLatin1(name)};
}

Step files(int option, const QStringList& names, Version minimum = {})
{
    return {Kind::Files, option, minimum, names, 0};
}

Step table(int option, const char* name, Version minimum = {})
{
    return {Kind::Table, option, minimum, one(name), 0};
}

Step growTotal(Version minimum, uint32_t grow)
{
    // With option -1 the firmware version alone decides whether the total grows.
    return {Kind::GrowTotal, -1, minimum, {}, grow};
}

const char* const OutgoingCall = "action_settings__outcoming_call_started";

// 8101, 8109 and 8107: inputs, outgoing call, then the RFID tags and users tables.
Plan buttonPanel(int io, int outgoing, Version outgoingFrom, int rfid, int users, Version inputsFrom = {},
                 Version tablesFrom = {})
{
    return {true,
            7,
            true,
            {files(io, inputs(), inputsFrom), files(outgoing, one(OutgoingCall), outgoingFrom),
             table(rfid, "rfid_tags_table", tablesFrom), table(users, "users_table", tablesFrom)}};
}

// 8102 and 8106: the five tables (RFID tags before access codes), then the action files. `first`
// is the byte of the apartments check box in the model's copy of the group.
Plan keypadPanel(int first, Version sipFrom, Version inputsFrom, Version outgoingFrom)
{
    // With `first` 10 the option bytes are 10 apartments, 11 users, 13 RFID tags, 12 access codes,
    // 15 SIP address book, 14 inputs and 21 outgoing call. The offsets follow the check boxes, not
    // the read order.
    return {true,
            10,
            true,
            {table(first, "apartments_table"), table(first + 1, "users_table"),
             table(first + 3, "rfid_tags_table"), table(first + 2, "access_codes_table"),
             table(first + 5, "sip_address_book_table", sipFrom), files(first + 4, inputs(), inputsFrom),
             files(first + 11, one(OutgoingCall), outgoingFrom)}};
}

QStringList videoButtons()
{
    return buttons({"answer", "key", "privacy", "service"});
}

QStringList thermostats()
{
    return {QStringLiteral("address_book__thermostat_cold"), QStringLiteral("address_book__thermostat_heat")};
}

QHash<unsigned short, Plan> buildPlans()
{
    QHash<unsigned short, Plan> plans;
    plans.insert(28, buttonPanel(45, 52, {1, 2, 0}, 49, 48));
    plans.insert(25, buttonPanel(35, 43, {1, 2, 0}, 40, 39));
    // The version after the outgoing byte belongs to the outgoing call; the last two belong to the
    // inputs and to both tables. So here inputs need 2.4.0, the outgoing call 2.6.0 and the tables
    // 2.2.0.
    plans.insert(16, buttonPanel(1, 9, {2, 6, 0}, 6, 5, {2, 4, 0}, {2, 2, 0}));
    plans.insert(18, keypadPanel(10, {2, 1, 2}, {2, 4, 0}, {2, 6, 0}));
    // Empty versions are 0.0.0, which lifts the firmware test from these steps.
    plans.insert(26, keypadPanel(22, {}, {}, {}));
    const Plan intercom{true,
                        16,
                        true,
                        {files(54, videoButtons()), files(55, inputs()),
                         files(59, one("address_book__intercoms")), files(60, one("address_book__cameras")),
                         files(53, one("address_book__outputs"))}};
    plans.insert(17, intercom);
    plans.insert(19, intercom);
    plans.insert(21, intercom);
    // The 8117 reads its integrations book a second time with the intercoms; its thermostat books
    // come from 1.4.0, though the total grows from 1.2.0.
    plans.insert(24,
                 {true,
                  17,
                  true,
                  {growTotal({1, 2, 0}, 2), files(61, one("address_book__integrations")),
                   files(54, videoButtons()), files(55, inputs()), files(59, one("address_book__intercoms")),
                   files(60, one("address_book__cameras")), files(53, one("address_book__outputs")),
                   files(59, one("address_book__integrations")), files(62, thermostats(), {1, 4, 0})}});
    // Here the thermostat books start at 1.2.0, the same version at which the total grows by their
    // two files.
    plans.insert(27, {true,
                      17,
                      true,
                      {growTotal({1, 2, 0}, 2), files(70, one("address_book__integrations")),
                       files(64, videoButtons()), files(65, inputs()),
                       files(67, one("address_book__intercoms")), files(69, one("address_book__cameras")),
                       files(63, one("address_book__outputs")), files(71, thermostats(), {1, 2, 0})}});
    // Five buttons give ten files, which with the four input files make the 14 steps counted.
    plans.insert(
        22, {true, 14, true, {files(72, buttons({"key", "s1", "s2", "s3", "s4"})), files(73, inputs())}});
    // No steps at all: the image is the one thing read, and it is the one step counted.
    plans.insert(20, {true, 1, false, {}});
    return plans;
}

} // namespace

const Plan& planFor(unsigned short modelId)
{
    // Built once and never changed afterwards, so the returned reference stays valid for the rest
    // of the program. An unknown ID gets `none`, which is not reported and adds no steps.
    static const QHash<unsigned short, Plan> plans = buildPlans();
    static const Plan none;
    const auto it = plans.constFind(modelId);
    return it == plans.constEnd() ? none : it.value();
}

bool guardPasses(const Step& step, const choice_report_typedef& choice, const unsigned char firmware[3])
{
    const Version& m = step.minimum;
    // The firmware bytes are passed in reverse, major first: an image holding {0, 4, 2} is version
    // 2.4.0 and passes a minimum of 2.4.0. A minimum of 0.0.0 skips the comparison.
    if ((m.major != 0 || m.minor != 0 || m.patch != 0) &&
        !GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], m.major, m.minor, m.patch,
                                        true))
        return false;
    // The bound is tested before the byte is read, so an option beyond the choice's size fails the
    // guard.
    return step.option < 0 || (step.option < choice_report_typedef::Size && choice.bytes()[step.option] != 0);
}

} // namespace SiteReportPlans
