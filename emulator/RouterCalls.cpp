/*
 * Fills a HandlerTable that maps a command name to a handler. Each handler reads the request's
 * parameters, reads or changes the EmulatedRouter's model and fields, and writes the answer into
 * APIResult's vdata, setting errcode and errdesc on failure. Handlers that only acknowledge answer
 * with the shared kEmpty, and a few handlers serve two command names. Values one command writes,
 * such as the admin password or the accelerated mac, are what later commands read back.
 */
#include "emulator/RouterCallTable.h"

#include "emulator/EmulatedRouterModel.h"

namespace emulator {

namespace {
// Built once and shared by every handler that answers with it.
const ns::Value kEmpty = emptyReply();
}  // namespace

void addRouterCalls(HandlerTable& t) {
    t["router.getRouterInfo"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        out.vdata = EmulatedRouterModel::statusPayload(r);
    };
    t["init.check"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        // The answer is the string "1" or "0"; router.factoryReset sets initialised back to false.
        out.vdata = ns::Value::dictionary({{"type", r.initialised ? "1" : "0"}});
    };
    t["system.checkticket"] = reply(kEmpty);
    t["router.reboot"] = reply(kEmpty);
    // Diagnosis and repair answers come from EmulatedRouterModel with the request's parameters.
    t["router.diagnose"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        out.vdata = EmulatedRouterModel::diagnose(r, p);
    };
    t["router.optimize"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        out.vdata = EmulatedRouterModel::repair(r, p);
    };
    // Both command names get the same fixed answer: r 0 with an empty data array.
    for (const char* cmd : {"router.netdiagnose", "router.netDiagnoseFix"})
        t[cmd] = reply(ns::Value::dictionary({{"r", 0}, {"data", ns::Value(ns::Array{})}}));
    t["device.getBlackList"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        out.vdata = ns::Value::dictionary({{"list", r.model["blacklist"]}});
    };
    t["device.permitDevice"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // is_online is 1 only when moveDevice answers true; unlike denyDevice, no errcode is set
        // otherwise.
        const bool moved = moveDevice(r, p["mac"].stringValue(), "blacklist", "devices");
        out.vdata = ns::Value::dictionary({{"is_online", moved ? 1 : 0}});
    };
    // Open and trust both store 3 in net_control, and close stores 2.
    t["device.openDevice"] = setDeviceKey("net_control", 3);
    t["device.closeDevice"] = setDeviceKey("net_control", 2);
    t["device.trustDevice"] = setDeviceKey("net_control", 3);
    t["device.denyDevice"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // errcode 11008 is set when moveDevice answers false; vdata is kEmpty either way.
        if (!moveDevice(r, p["mac"].stringValue(), "devices", "blacklist")) out.errcode = 11008;
        out.vdata = kEmpty;
    };
    t["device.kickDevice"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        if (!moveDevice(r, p["mac"].stringValue(), "devices", nullptr)) out.errcode = 11008;
        out.vdata = kEmpty;
    };
    t["device.setDevAlias"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // alias wins, and alias_name is used when alias is missing. The handler that setDeviceKey
        // returns runs at once with the same arguments.
        setDeviceKey("alias_name", p["alias"].isNil() ? p["alias_name"] : p["alias"])(r, p, out);
    };
    t["device.getDeviceList"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        // boardinf is fixed; the accelerated mac and the device list come from the model.
        out.vdata = ns::Value::dictionary({{"boardinf", ns::Value::dictionary({{"allspddown", 20480}, {"allspdup", 1024},
                                                                              {"allflowdown", 123456}, {"allflowup", 6543}})},
                                           {"accelerate_mac", r.model["accelerate_mac"]},
                                           {"list", r.model["devices"]}});
    };
    t["device.guestnetlist"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        out.vdata = ns::Value::dictionary({{"list", r.model["guests"]}});
    };
    t["device.guestnetdelete"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        if (!moveDevice(r, p["mac"].stringValue(), "guests", nullptr)) out.errcode = 11008;
        out.vdata = kEmpty;
    };
    t["device.guestnetstart"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        r.model.set("guest_on", 1);
        out.vdata = kEmpty;
    };
    t["system.checkUpdate"] = fromModel("rom");
    t["system.updateRom"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // Both uri and md5 must be non-empty; otherwise the answer is errcode -2 with a message,
        // no vdata and an unchanged model.
        if (p["uri"].stringValue().empty() || p["md5"].stringValue().empty()) {
            out.errcode = -2;
            out.errdesc = "uri and md5 are needed";
            return;
        }
        // The upgrade entry starts at status 1, progress 0.
        r.model.set("upgrade", ns::Value::dictionary({{"status", 1}, {"progress", 0}}));
        out.vdata = kEmpty;
    };
    t["system.upgradeStatus"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        out.vdata = EmulatedRouterModel::upgradeProgress(r);
    };
    t["router.setCommonSW"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // "type" names the switch, "sw" is 1 on, 0 off.
        setInDictionary(r, "switches", p["type"].stringValue(), std::to_string(p["sw"].intValue()));
        out.vdata = kEmpty;
    };
    t["router.ledControl"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        r.model.set("led", std::to_string(p["sw"].intValue()));
        out.vdata = kEmpty;
    };
    t["router.wifiControl"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // type 2 picks the 5 GHz entry; any other value, or none, picks the 2.4 GHz one.
        const char* band = p["type"].intValue() == 2 ? "wifi_5g" : "wifi_2g";
        setInDictionary(r, band, "status", std::to_string(p["sw"].intValue()));
        out.vdata = kEmpty;
    };
    t["router.getwifitimer"] = fromModel("wifi_timer");
    t["router.setwifitimer"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // type 1 sets the open time and switch, and any other value sets the close pair; the
        // switch is turned on in the same call.
        const bool open = p["type"].intValue() == 1;
        setInDictionary(r, "wifi_timer", open ? "open" : "close", p["time"]);
        setInDictionary(r, "wifi_timer", open ? "open_sw" : "close_sw", 1);
        out.vdata = kEmpty;
    };
    t["router.closeWifiTimer"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // Uses the same type mapping but only turns the switch off, leaving the stored time.
        setInDictionary(r, "wifi_timer", p["type"].intValue() == 1 ? "open_sw" : "close_sw", 0);
        out.vdata = kEmpty;
    };
    t["router.getRadioPower"] = fromModel("radio_power");
    t["router.updateRadioPower"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // Works on a copy and writes it back. Every band whose freq matches gets the power; a freq
        // with no match leaves the list unchanged and sets no error.
        ns::Value powers = r.model["radio_power"];
        for (auto& band : powers.mutableArray())
            if (band["freq"].stringValue() == p["freq"].stringValue()) band.mutableDictionary().set("power", p["power"].intValue());
        r.model.set("radio_power", powers);
        out.vdata = kEmpty;
    };
    t["router.setneedpermit"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // need_permit wins over sw when both are given; the value is stored as a string.
        r.model.set("need_permit", std::to_string(p["need_permit"].isNil() ? p["sw"].intValue() : p["need_permit"].intValue()));
        out.vdata = kEmpty;
    };
    t["router.setPermitAdvance"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        r.model.set("permit_advance", std::to_string(p["sw"].intValue()));
        out.vdata = kEmpty;
    };
    // The newest "count" samples of the history (all of it without one).
    t["router.getSpeed"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        const ns::Value& history = r.model["speed_samples"];
        const long count = p["count"].intValue();
        // With 10 samples and count 3, the answer is samples 7 to 9; a count of 0, a negative
        // count or a count of 10 or more gives all 10.
        if (count <= 0 || static_cast<std::size_t>(count) >= history.count()) {
            out.vdata = ns::Value::dictionary({{"bands", history}});
            return;
        }
        ns::Array newest;
        for (std::size_t i = history.count() - static_cast<std::size_t>(count); i < history.count(); ++i)
            newest.push_back(history[i]);
        out.vdata = ns::Value::dictionary({{"bands", ns::Value(std::move(newest))}});
    };
    t["router.testSpeed"] = [](EmulatedRouter&, const ns::Dictionary& p, APIResult& out) {
        // A fixed speed: 4096000 for type 1, 1024000 otherwise.
        out.vdata = ns::Value::dictionary({{"band", p["type"].intValue() == 1 ? 4096000 : 1024000}});
    };
    t["wifi.getChannelQuality"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        out.vdata = ns::Value::dictionary({{"channel_2.4G", r.model["wifi_2g"]["channel"]}, {"channel_5G", r.model["wifi_5g"]["channel"]},
                                           {"quality_2.4G", r.model["wifi_2g"]["quality"]},
                                           {"quality_5G", r.model["wifi_5g"]["quality"]}});
    };
    t["wifi.optimizeChannel"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // The band asked for (1: 2.4 GHz, 2: 5 GHz, 0: both) gets a clear
        // channel: the best quality level.
        const int type = p["type"].intValue();
        // The tests are inequalities, so any type other than 1 or 2, such as 3, sets both bands
        // like 0 does.
        if (type != 2) setInDictionary(r, "wifi_2g", "quality", "1");
        if (type != 1) setInDictionary(r, "wifi_5g", "quality", "1");
        out.vdata = kEmpty;
    };
    t["wifi.getChannelPromotion"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        out.vdata = r.model["channel_promotion"];
    };
    t["device.accelerateDevice"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // A mac not in the device list answers status 3 and leaves the model unchanged. A known
        // mac replaces any earlier accelerated one and answers 0.
        if (indexOfMac(r.model["devices"], p["mac"].stringValue()) < 0) {
            out.vdata = ns::Value::dictionary({{"status", 3}});
            return;
        }
        r.model.set("accelerate_mac", p["mac"]);
        out.vdata = ns::Value::dictionary({{"status", 0}});
    };
    t["device.cancelAccelerate"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        // Answers status 0 even when no device was being accelerated.
        r.model.set("accelerate_mac", "");
        out.vdata = ns::Value::dictionary({{"status", 0}});
    };
    t["device.getAcceleratingDevice"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        out.vdata = ns::Value::dictionary({{"mac", r.model["accelerate_mac"]}});
    };
    t["router.getSafetyLog"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        out.vdata = ns::Value::dictionary({{"list", r.model["safety_log"]}});
    };
    t["wifi.getChannelDeviceNum"] = reply(ns::Value::dictionary({{"2.4G", 7}, {"5G", 2}}));
    // Only the parameters present change the model: ssid and pwd go to 2.4 GHz, ssid_5g and pwd_5g
    // to 5 GHz. With none of them the answer is still status 0.
    Handler wifiPassword = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        if (!p["ssid"].isNil()) setInDictionary(r, "wifi_2g", "ssid", p["ssid"]);
        if (!p["pwd"].isNil()) setInDictionary(r, "wifi_2g", "pwd", p["pwd"]);
        if (!p["ssid_5g"].isNil()) setInDictionary(r, "wifi_5g", "ssid", p["ssid_5g"]);
        if (!p["pwd_5g"].isNil()) setInDictionary(r, "wifi_5g", "pwd", p["pwd_5g"]);
        out.vdata = ns::Value::dictionary({{"status", 0}});
    };
    t["wifi.set"] = wifiPassword;
    t["wifi.updateWifiPwd"] = wifiPassword;
    t["wifi.wifiPwdStrength"] = reply(ns::Value::dictionary({{"type", 3}, {"type_5g", 2}}));
    t["wifi.setchannel"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // The channel is stored as a string under channel_set, in the band picked as in
        // wifiControl.
        setInDictionary(r, p["type"].intValue() == 2 ? "wifi_5g" : "wifi_2g", "channel_set", p["channel"].stringValue());
        out.vdata = kEmpty;
    };
    t["wifi.setwifibandwidth"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        setInDictionary(r, p["type"].intValue() == 2 ? "wifi_5g" : "wifi_2g", "bandwidth_set", p["bandwidth"].stringValue());
        out.vdata = kEmpty;
    };
    Handler adminPassword = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // The application names the passwords "newpass" and "curpass".
        auto either = [&p](const char* name, const char* other) { return (p[name].isNil() ? p[other] : p[name]).stringValue(); };
        const std::string newPassword = either("newpass", "newpwd");
        // The current password is checked before the length rule, so a wrong one answers type -9
        // even when the new one is too short.
        if (either("curpass", "oldpwd") != r.adminPassword) {
            out.vdata = ns::Value::dictionary({{"type", -9}});
            return;
        }
        // Length is counted in bytes and 8 is the least accepted; a shorter password answers type
        // -2 and changes nothing.
        if (newPassword.size() < 8) {
            out.vdata = ns::Value::dictionary({{"type", -2}});
            return;
        }
        r.adminPassword = newPassword;
        // Tickets are cleared first, so the count in the middle of the new ticket is 0. With
        // failedLogins 2 and a new password beginning "ab", the ticket is "T2-0-abx".
        r.tickets.clear();
        const std::string ticket = "T" + std::to_string(r.failedLogins) + "-" + std::to_string(r.tickets.size()) + "-" + newPassword.substr(0, 2) + "x";
        r.tickets.insert(ticket);
        out.vdata = ns::Value::dictionary({{"type", 0}, {"ticket", ticket}});
    };
    // Both command names share this handler.
    t["login.loginChange"] = adminPassword;
    t["security.updateAdminPwdWithOld"] = adminPassword;
    t["security.getAdminPwdSafety"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        // 12 bytes or more answers type 3; shorter passwords answer type 2.
        out.vdata = ns::Value::dictionary({{"type", r.adminPassword.size() >= 12 ? 3 : 2}});
    };
    t["security.getProtectElapse"] = reply(ns::Value::dictionary({{"num", 30}}));
    t["security.getSafetyIndicators"] = fromModel("indicators");
    t["security.getVirusLibraryInfo"] = fromModel("virus");
    t["security.updateVirusLibrary"] = reply(ns::Value::dictionary({{"is_update", 1}}));
    t["device.registerApnsToken"] = reply(kEmpty);
    t["device.clearApnsToken"] = reply(kEmpty);
    t["device.setspeedlimit"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // Limits arrive in bytes per second and are kept so, as the device list sends them.
        setDeviceKey("limitupload", p["upload"].intValue())(r, p, out);
        // The download limit is written only when the upload step left errcode 0.
        if (out.errcode == 0) setDeviceKey("limitdownload", p["download"].intValue())(r, p, out);
    };
    t["device.cancelspeedlimit"] = [](EmulatedRouter& r, const ns::Dictionary& p, APIResult& out) {
        // Both limits go back to 0, the download one only if the upload step left errcode 0.
        setDeviceKey("limitupload", 0)(r, p, out);
        if (out.errcode == 0) setDeviceKey("limitdownload", 0)(r, p, out);
    };
    t["router.factoryReset"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        // Only initialised and the tickets are reset; the model and the admin password stay as
        // they are.
        r.initialised = false;
        r.tickets.clear();
        out.vdata = kEmpty;
    };
    t["router.getInterceptList"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        // clean_ts is a fixed string, not a value taken from the model.
        out.vdata = ns::Value::dictionary({{"list", r.model["intercepts"]}, {"clean_ts", "1779990000"}});
    };
    t["router.clearIntercept"] = [](EmulatedRouter& r, const ns::Dictionary&, APIResult& out) {
        // The list is replaced by an empty array.
        r.model.set("intercepts", ns::Value(ns::Array{}));
        out.vdata = kEmpty;
    };
}

}  // namespace emulator
