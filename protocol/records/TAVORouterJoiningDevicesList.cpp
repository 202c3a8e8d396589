/*
 * Builds the device-list record from a reply payload. initWithDictionary reads the board totals
 * from "boardinf" and the accelerated device's MAC, then passes the "list" value to devicesOf.
 * devicesOf turns each element into a device record, or into a guest record when asked. The guest
 * list reuses devicesOf in the same way. A nil payload gives a record with zero totals and a nil
 * list.
 */
#include "protocol/records/TAVORouterJoiningDevicesList.h"

#include "protocol/records/TAVOReplyReader.h"
#include "protocol/records/TAVOReplyShapeError.h"
#include "protocol/records/TAVORouterJoiningGuestDevice.h"

namespace R = TAVOReplyReader;

std::shared_ptr<TAVORouterJoiningDevicesList> TAVORouterJoiningDevicesList::initWithDictionary(const ns::Value& vdata) {
    auto list = create();
    // A nil payload returns the empty record at once, so no key is looked up in it.
    if (vdata.isNil()) return list;
    const ns::Value& board = R::lookup(vdata, "boardinf");
    list->allSpeedDown = R::integer(board, "allspddown");
    list->allSpeedUp = R::integer(board, "allspdup");
    list->allFlowDown = R::integer(board, "allflowdown");
    list->allFlowUp = R::integer(board, "allflowup");
    list->speedupMac = R::text(vdata, "accelerate_mac");
    list->devicesList = devicesOf(R::lookup(vdata, "list"), false);
    return list;
}

ns::Value TAVORouterJoiningDevicesList::devicesOf(const ns::Value& list, bool guests) {
    if (list.isNil()) return {};
    // The kind check comes before the count check, so an empty list gives nil rather than an empty
    // array, and a non-list always throws.
    if (!list.isArray()) throw TAVOReplyShapeError("\"list\" is not a list");
    if (list.count() == 0) return {};
    ns::Array devices;
    // Reserving space for every element means the array is never regrown while the records are
    // added.
    devices.reserve(list.count());
    for (const auto& element : list.asArray()) {
        // The guests flag is fixed for the whole loop, so one array never mixes guest and plain
        // device records.
        if (guests)
            devices.push_back(ns::Value(TAVORouterJoiningGuestDevice::initWithDictionary(element)));
        else
            devices.push_back(ns::Value(TAVORouterJoiningDevice::initWithDictionary(element)));
    }
    return ns::Value(std::move(devices));
}
