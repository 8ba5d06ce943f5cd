/*
 * Stores per-user values through QSettings. The constructor turns a registry-style key into
 * organisation, application and group. Each call opens a fresh QSettings with those names and
 * prefixes every value name with the group.
 */
#include "settings.h"

#include <QSettings>
#include <QStringList>

#include "qt_dialogs.h"

namespace plat {

UserSettings::UserSettings(const std::string& key) {
    // "SOFTWARE\Maker\Product\Section\Sub" yields organisation "Maker", application "Product" and
    // group "Section/Sub". Empty parts from doubled or trailing backslashes are dropped.
    QStringList parts = qs(key).split(QChar('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() &&
        parts.front().compare(QStringLiteral("SOFTWARE"), Qt::CaseInsensitive) == 0)
        parts.pop_front();
    // An empty key falls back to "merolan" for both names; a single part serves as the application
    // too.
    organisation_ = parts.size() > 0 ? us(parts[0]) : "merolan";
    application_ = parts.size() > 1 ? us(parts[1]) : organisation_;
    QStringList rest = parts.mid(2);
    group_ = us(rest.join(QChar('/')));
}

namespace {
QString keyOf(const std::string& group, const std::string& name) {
    return group.empty() ? qs(name) : qs(group + "/" + name);
}
}  // namespace

bool UserSettings::exists() const {
    QSettings s(qs(organisation_), qs(application_));
    if (!group_.empty()) s.beginGroup(qs(group_));
    // True when the group holds any value or subgroup.
    return !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
}

bool UserSettings::contains(const std::string& name) const {
    QSettings s(qs(organisation_), qs(application_));
    return s.contains(keyOf(group_, name));
}

int UserSettings::readInt(const std::string& name, int def) const {
    QSettings s(qs(organisation_), qs(application_));
    bool ok = false;
    // A stored value that does not convert to an int returns the default.
    int v = s.value(keyOf(group_, name), def).toInt(&ok);
    return ok ? v : def;
}

std::string UserSettings::readString(const std::string& name, const std::string& def) const {
    QSettings s(qs(organisation_), qs(application_));
    return us(s.value(keyOf(group_, name), qs(def)).toString());
}

void UserSettings::writeInt(const std::string& name, int value) {
    QSettings s(qs(organisation_), qs(application_));
    s.setValue(keyOf(group_, name), value);
}

void UserSettings::writeString(const std::string& name, const std::string& value) {
    QSettings s(qs(organisation_), qs(application_));
    s.setValue(keyOf(group_, name), qs(value));
}

}  // namespace plat
