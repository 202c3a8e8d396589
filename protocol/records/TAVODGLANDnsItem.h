// A diagnosis item of the LAN DNS check.
#pragma once

#include "protocol/records/TAVODGBaseDiagnoseItem.h"

// Carries no readings beyond the base fields, since parse is not overridden; the redeclared
// initWithDictionary runs readItem on a fresh TAVODGLANDnsItem and hands back that type.
class TAVODGLANDnsItem : public TAVODGBaseDiagnoseItem {
public:
    static std::shared_ptr<TAVODGLANDnsItem> create() { return std::shared_ptr<TAVODGLANDnsItem>(new TAVODGLANDnsItem()); }
    static std::shared_ptr<TAVODGLANDnsItem> initWithDictionary(const ns::Value& item) {
        auto record = create();
        record->readItem(item);
        return record;
    }
    std::string itemName() const override;

protected:
    TAVODGLANDnsItem() = default;
};
