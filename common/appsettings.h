#pragma once

#include <QString>

// Keys of "Settings.ini".
inline constexpr char APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL[] =
    "APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL";
inline constexpr char APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM[] =
    "APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM";
inline constexpr char APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE[] =
    "APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE";
inline constexpr char APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__DEFAULT_RINGING_MAX_TIME_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_RINGING_MAX_TIME_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__DEFAULT_CALLING_MAX_TIME_FOR_NEW_DEVICES[] =
    "APP_SETTING__DEFAULT_CALLING_MAX_TIME_FOR_NEW_DEVICES";
inline constexpr char APP_SETTING__OFFLINE_WORKING_MODE_ENABLED[] =
    "APP_SETTING__OFFLINE_WORKING_MODE_ENABLED";
inline constexpr char APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES[] =
    "APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES";
inline constexpr char APP_SETTING__NETWORK_CARD_TO_USE_IDX[] = "APP_SETTING__NETWORK_CARD_TO_USE_IDX";
inline constexpr char APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE[] =
    "APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE";
inline constexpr char APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH[] =
    "APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH";
inline constexpr char APP_SETTING__LAST_BACKUP_PATHNAME[] = "APP_SETTING__LAST_BACKUP_PATHNAME";
inline constexpr char APP_SETTING__LAST_REPORT_PATHNAME[] = "APP_SETTING__LAST_REPORT_PATHNAME";
// The cloud service's host ("host" or "host:port", always reached by HTTPS) and the public https
// page the internet test fetches; empty (the default): nothing is sent.
inline constexpr char APP_SETTING__NORVA_CLOUD_SERVICE_HOST[] = "APP_SETTING__NORVA_CLOUD_SERVICE_HOST";
inline constexpr char APP_SETTING__INTERNET_CHECK_URL[] = "APP_SETTING__INTERNET_CHECK_URL";
// The path of the maker's product list on the cloud service's host; empty: the client's default.
inline constexpr char APP_SETTING__PRODUCT_LIST_PATH[] = "APP_SETTING__PRODUCT_LIST_PATH";
// The host ("host" or "host:port", HTTPS) of the test server that takes a site report file;
// empty (the default): the test upload sends nothing.
inline constexpr char APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST[] =
    "APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST";
// Password the devices' HTTP access gets by default (HTTP server panel, HTTP request actions).
inline constexpr char APP_SETTING__DEFAULT_HTTP_PASSWORD[] = "APP_SETTING__DEFAULT_HTTP_PASSWORD";

// The program's own settings in "Settings.ini" (program folder, INI format, keys without a
// group), read and written in place through the program's one writer (SettingsFile,
// platform/settingsfile.h): each call reads the file (at the cost of one look at it while it is
// unchanged), and each change is a read-change-write under the lock every process sees, so a value
// written by one store is what every other store, in any thread or process, reads next, and no change
// of another is lost. The device-language index for new devices reads as "0" unless it is one the
// devices know (0 to 6). A file that counts for nothing (another user's link or file at the name in
// a folder that another user can change, a file with more than one name there, a file that cannot be
// read, a file longer than any settings file), a missing file, and a file with a line that cannot be
// read give every key they do not hold readably its default, never an empty value; only a missing
// file is written (a save of any other names the cause).
class AppSettings
{
public:
    // Writes every default when the first-IP key is missing or empty.
    AppSettings();

    QString GetValue(const QString& key) const;
    // False when the file could not be written (the value is then not kept); problem() says why.
    bool SetValue(const QString& key, const QString& value);
    bool WriteDefaultValues();
    // The value, or the key's default when the file does not hold it (a file of an older version).
    QString GetValueOrDefault(const QString& key) const;
    // Why the last save of this store failed (the writer's reason, or that the content cannot be read
    // as settings).
    QString problem() const { return m_problem; }

    static QString filePath();

private:
    QString m_problem;
};
