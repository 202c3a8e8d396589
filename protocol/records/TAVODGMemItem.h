// A diagnosis item of the memory check.
#pragma once

#include "protocol/records/TAVODGBaseDiagnoseItem.h"

// The redeclared initWithDictionary builds a TAVODGMemItem and runs readItem on it; freeSpace and
// totalSpace both start at 0 and are left to the parse override to set.
class TAVODGMemItem : public TAVODGBaseDiagnoseItem {
public:
    static std::shared_ptr<TAVODGMemItem> create() { return std::shared_ptr<TAVODGMemItem>(new TAVODGMemItem()); }
    static std::shared_ptr<TAVODGMemItem> initWithDictionary(const ns::Value& item) {
        auto record = create();
        record->readItem(item);
        return record;
    }
    int freeSpace = 0;
    int totalSpace = 0;
    std::string itemName() const override;

protected:
    TAVODGMemItem() = default;
    void parse(const ns::Value& item) override;
};
