#pragma once
// Deployment settings of the module: the credentials of the connection that
// the data module opens by itself when a statement runs before DBSync, and
// the password of the database role that its connect handler enables. The
// host path (DBSync) needs none of them.
//
// Each setting is read from the environment variable of its name, else from
// the settings file: $VEXOR_MODULE_SETTINGS, else
// $XDG_CONFIG_HOME/vexor/module.conf (~/.config/vexor/module.conf). The file
// holds "NAME=value" lines (blanks around the value ignored; '#' starts a
// comment line) and must be a regular file owned by the user running the
// module with no group or other permission bits (chmod 600); any other file
// is refused with db::Error.
//
//   VEXOR_DB_DRIVER      Qt driver of the self-opened connection ("QODBC" by default; "QOCI")
//   VEXOR_DB_SERVER      the database's network alias (ODBC data source or TNS alias)
//   VEXOR_DB_USER        the database user
//   VEXOR_DB_PASSWORD    that user's password (secret)
//   VEXOR_ROLE_PASSWORD  password of the role VEXOR_USER (secret)
//
// Secrets are handed only to the code that needs them: nothing here prints,
// logs or puts a value into an error text (errors name the setting and the
// file, never the value).
#include <QString>

#include <optional>

namespace vexor::frame {

inline constexpr const char kSettingDriver[] = "VEXOR_DB_DRIVER";
inline constexpr const char kSettingServer[] = "VEXOR_DB_SERVER";
inline constexpr const char kSettingUser[] = "VEXOR_DB_USER";
inline constexpr const char kSettingPassword[] = "VEXOR_DB_PASSWORD";
inline constexpr const char kSettingRolePassword[] = "VEXOR_ROLE_PASSWORD";
inline constexpr const char kSettingsFileVariable[] = "VEXOR_MODULE_SETTINGS";

namespace Settings {

// The settings file in force (it need not exist).
QString filePath();
// The setting's value: the environment variable when set (even empty), else
// the file's line, else nullopt. Throws db::Error when the file exists but is
// not private to its owner or cannot be read.
std::optional<QString> value(const char *name);
// As value(), but a missing or empty setting throws db::Error naming it.
QString required(const char *name);
// As value(), but an unusable file counts as "not set": for defaults shown
// before anything needs the setting.
QString valueOrEmpty(const char *name);

// A password as Oracle's IDENTIFIED BY takes it: a plain identifier (a letter,
// then letters, digits, '_', '$', '#') unchanged, anything else between
// double quotes. A password Oracle cannot take even quoted (a double quote,
// a control character) or an empty one throws db::Error without the value.
QString quotedPassword(const QString &password);

} // namespace Settings

} // namespace vexor::frame
