// One entry of a store channel's table, and the table itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/framework/config_tables.h"

namespace ZLChannel {

struct ChannelInfoVo : Zell::ITabItemWith1Key<int32_t> {
    int32_t ID = 0;
    // 0: attach the component named by Info; 1: replace the object by the template at Info;
    // any other value does nothing.
    int32_t Type = -1;
    std::string Info;
    // Extra values handed to an attached component.
    std::map<std::string, std::string> Others;

    int32_t GetKey1() const override { return ID; }
};

inline void from_json(const nlohmann::json& j, ChannelInfoVo& r) {
    Zell::ZLReadField(j, "ID", r.ID);
    Zell::ZLReadField(j, "Type", r.Type);
    Zell::ZLReadField(j, "Info", r.Info);
    Zell::ZLReadField(j, "Others", r.Others);
}

class ChannelInfoVoCfgMgr : public Zell::CCfg1KeyMgrTemplate<ChannelInfoVoCfgMgr, int32_t, ChannelInfoVo> {};

}  // namespace ZLChannel
