// One speed test result: the measured speed and the direction tested
// (0 upload, 1 download).
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

class TAVORouterTestSpeed : public ns::Object {
public:
    // Sets the private fields directly. With a protected constructor and no setters, this factory
    // is the only way to get a filled record, and its values stay fixed afterwards.
    static std::shared_ptr<TAVORouterTestSpeed> initWithSpeed(int speed, int type) {
        auto record = std::shared_ptr<TAVORouterTestSpeed>(new TAVORouterTestSpeed());
        record->speed_ = speed;
        record->speedType_ = type;
        return record;
    }
    int speed() const { return speed_; }
    int speedType() const { return speedType_; }

    std::string description() const override;

protected:
    TAVORouterTestSpeed() = default;

private:
    // Written only by initWithSpeed and read through speed() and speedType().
    int speed_ = 0;
    int speedType_ = 0;
};
