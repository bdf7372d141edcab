#pragma once

#include "datalog/datalogmember.h"

class TFormSettingsOwner;
class TFormSettingsStore;

// A window's settings document as a member of data log files and backups: written by the
// window settings store (under the settings lock), and read back with the window positions used
// only when the program setting asks for them.
class TDataLogFormSettingsMember : public TDataLogMemberProvider {
public:
    // Both must outlive the provider.
    TDataLogFormSettingsMember(TFormSettingsStore& store, TFormSettingsOwner& owner)
        : Store(store), Owner(owner) {}

    bool ReadsMember(const QString& name) const override;
    bool WriteMembers(TDataLogMemberWriter& writer) override;
    // Window documents do not count towards a complete load: a missing or broken one leaves the
    // window as it is.
    bool ReadMembers(TDataLogMemberReader& reader) override;

private:
    TFormSettingsStore& Store;
    TFormSettingsOwner& Owner;
};
