// A diagnosis item of the hardware NAT check: its session count.
#pragma once

#include "protocol/records/TAVODGBaseDiagnoseItem.h"

// Same pattern as TAVOIpTableNatItem: initWithDictionary is redeclared to return a TAVOHwNatItem
// filled by readItem, while sessionAmount stays 0 unless the parse override sets it.
class TAVOHwNatItem : public TAVODGBaseDiagnoseItem {
public:
    static std::shared_ptr<TAVOHwNatItem> create() { return std::shared_ptr<TAVOHwNatItem>(new TAVOHwNatItem()); }
    static std::shared_ptr<TAVOHwNatItem> initWithDictionary(const ns::Value& item) {
        auto record = create();
        record->readItem(item);
        return record;
    }
    int sessionAmount = 0;
    std::string itemName() const override;

protected:
    TAVOHwNatItem() = default;
    void parse(const ns::Value& item) override;
};
