// A diagnosis item of the access-point check.
#pragma once

#include "protocol/records/TAVODGBaseDiagnoseItem.h"

// initWithDictionary hides the base factory so it returns a TAVODGAPItem; readItem fills the
// shared fields, and with no parse override no other reading is kept.
class TAVODGAPItem : public TAVODGBaseDiagnoseItem {
public:
    static std::shared_ptr<TAVODGAPItem> create() { return std::shared_ptr<TAVODGAPItem>(new TAVODGAPItem()); }
    static std::shared_ptr<TAVODGAPItem> initWithDictionary(const ns::Value& item) {
        auto record = create();
        record->readItem(item);
        return record;
    }
    std::string itemName() const override;

protected:
    TAVODGAPItem() = default;
};
