#include "simmodels.h"

namespace {

QStringList inputs()
{
    return {QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__standby_state")};
}

QStringList buttons(const QStringList& names)
{
    QStringList out;
    for (const QString& b : names) {
        out << QStringLiteral("action_settings__button_%1__short_pressure__conversation_and_ringing_state")
                   .arg(b)
            << QStringLiteral("action_settings__button_%1__short_pressure__standby_state").arg(b);
    }
    return out;
}

QStringList addressBooks(bool integrations)
{
    QStringList out{QStringLiteral("address_book__cameras"), QStringLiteral("address_book__intercoms"),
                    QStringLiteral("address_book__outputs")};
    if (integrations)
        out << QStringLiteral("address_book__integrations");
    return out;
}

const QString kOutgoingCall = QStringLiteral("action_settings__outcoming_call_started");

SimModel model(unsigned short id, const char* name, unsigned char type, uint32_t size, unsigned char major,
               unsigned char minor, const QStringList& files)
{
    SimModel m;
    m.modelId = id;
    m.name = QString::fromLatin1(name);
    m.typeByte = type;
    m.imageSize = size;
    m.rpi = id == 24 || id == 27;
    m.doorPanel = type == 0xBB;
    m.firmware[0] = 0;
    m.firmware[1] = minor;
    m.firmware[2] = major;
    m.files = files;
    return m;
}

QVector<SimModel> buildModels()
{
    const QStringList keypad{
        QStringLiteral("apartments_table"),      QStringLiteral("sip_address_book_table"),
        QStringLiteral("access_codes_table"),    QStringLiteral("rfid_tags_table"),
        QStringLiteral("users_table"),           QStringLiteral("home_screen_image"),
        QStringLiteral("cascade_settings_table")};
    const QStringList large{QStringLiteral("users_table"), QStringLiteral("rfid_tags_table")};
    const QStringList intercom = buttons({QStringLiteral("answer"), QStringLiteral("key"),
                                          QStringLiteral("privacy"), QStringLiteral("service")}) +
                                 inputs();
    const QStringList thermostat{QStringLiteral("address_book__thermostat_cold"),
                                 QStringLiteral("address_book__thermostat_heat")};
    return {
        model(16, "8107", 0xBB, 32768, 2, 8, large + inputs() + QStringList{kOutgoingCall}),
        model(17, "8113", 0xAA, 32768, 2, 3, intercom + addressBooks(false)),
        model(18, "8102V", 0xBB, 32768, 2, 8, keypad + inputs() + QStringList{kOutgoingCall}),
        model(19, "8114", 0xAA, 32768, 2, 3, intercom + addressBooks(false)),
        model(20, "8127", 0xCC, 8192, 1, 3, {}),
        model(21, "8115", 0xAA, 32768, 1, 0, intercom + addressBooks(false)),
        model(22, "8118", 0xDD, 32768, 1, 4,
              buttons({QStringLiteral("key"), QStringLiteral("s1"), QStringLiteral("s2"),
                       QStringLiteral("s3"), QStringLiteral("s4")}) +
                  inputs()),
        model(23, "8128", 0xEE, 1024, 1, 0, {}),
        model(24, "8117", 0xAA, 131072, 1, 4, intercom + addressBooks(true) + thermostat),
        model(25, "8109", 0xBB, 131072, 1, 4, large + inputs() + QStringList{kOutgoingCall}),
        model(26, "8106V", 0xBB, 131072, 1, 2, keypad + inputs() + QStringList{kOutgoingCall}),
        model(27, "8116", 0xAA, 131072, 1, 4, intercom + addressBooks(true) + thermostat),
        model(28, "8101", 0xBB, 131072, 1, 4, large + inputs() + QStringList{kOutgoingCall}),
    };
}

} // namespace

const QVector<SimModel>& SimModel::all()
{
    static const QVector<SimModel> models = buildModels();
    return models;
}

SimModel SimModel::find(const QString& nameOrId)
{
    const QString key = nameOrId.trimmed().toUpper();
    bool isNumber = false;
    const uint number = key.toUInt(&isNumber);
    for (const SimModel& m : all()) {
        if (m.name == key || m.name == key + QLatin1Char('V') || (isNumber && number == m.modelId))
            return m;
    }
    return SimModel();
}

SimModel SimModel::byId(unsigned short modelId)
{
    for (const SimModel& m : all()) {
        if (m.modelId == modelId)
            return m;
    }
    return SimModel();
}

int SimModel::fileDataSize(const QString& fileName)
{
    // Row counts are the devices' own; these are plausible fixed sizes.
    if (fileName == QLatin1String("users_table"))
        return 100 * 44;
    if (fileName == QLatin1String("rfid_tags_table") || fileName == QLatin1String("access_codes_table"))
        return 200 * 32;
    if (fileName == QLatin1String("apartments_table"))
        return 100 * 172;
    if (fileName == QLatin1String("sip_address_book_table"))
        return 100 * 48;
    if (fileName == QLatin1String("cascade_settings_table"))
        return 100 * 68;
    if (fileName == QLatin1String("home_screen_image"))
        return 160 * 120 * 2;
    if (fileName.startsWith(QLatin1String("address_book__thermostat")))
        return 16 * 1024;
    if (fileName.startsWith(QLatin1String("address_book__")))
        return 32 * 1024;
    if (fileName.startsWith(QLatin1String("action_settings__")))
        return 512;
    return 1024;
}
