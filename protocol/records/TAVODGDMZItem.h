// A diagnosis item of the DMZ check.
#pragma once

#include "protocol/records/TAVODGBaseDiagnoseItem.h"

// Apart from itemName, it holds only the shared fields: with no parse override, readItem stores
// nothing else, and initWithDictionary is redeclared so the result keeps the TAVODGDMZItem type.
class TAVODGDMZItem : public TAVODGBaseDiagnoseItem {
public:
    static std::shared_ptr<TAVODGDMZItem> create() { return std::shared_ptr<TAVODGDMZItem>(new TAVODGDMZItem()); }
    static std::shared_ptr<TAVODGDMZItem> initWithDictionary(const ns::Value& item) {
        auto record = create();
        record->readItem(item);
        return record;
    }
    std::string itemName() const override;

protected:
    TAVODGDMZItem() = default;
};
