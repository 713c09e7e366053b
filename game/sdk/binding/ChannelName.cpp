/*
 * Turns a channel member into the text of its own name, and a value without a member into its
 * number. The mapping is a plain switch with no table and no shared state, so it does not depend
 * on how the members are numbered or ordered. The text matches the identifier character for
 * character, including mixed spellings such as Huawei beside HuaWei_Sea.
 */
#include "game/sdk/binding/ChannelName.h"

std::string ToString(ChannelName name) {
    // There is no default label, so a compiler that checks switches over enums can report a member
    // added without a case here. Such a member would still compile and come out as its number. Two
    // members sharing one value would not compile, because their case labels would collide.
    switch (name) {
        case ChannelName::Unknown: return "Unknown";
        case ChannelName::Quorvin: return "Quorvin";
        case ChannelName::UC: return "UC";
        // A C++ identifier cannot begin with a digit, hence the underscore. The text keeps it, so
        // this gives "_360" and not "360"; code comparing against the text must include it.
        case ChannelName::_360: return "_360";
        case ChannelName::Baidu: return "Baidu";
        case ChannelName::XiaoMi: return "XiaoMi";
        case ChannelName::_4399: return "_4399";
        case ChannelName::Oppo: return "Oppo";
        case ChannelName::Vivo: return "Vivo";
        case ChannelName::Huawei: return "Huawei";
        case ChannelName::Meizu: return "Meizu";
        case ChannelName::YingYongBao: return "YingYongBao";
        case ChannelName::XiaoQi: return "XiaoQi";
        case ChannelName::Nubia: return "Nubia";
        case ChannelName::UCSingle: return "UCSingle";
        case ChannelName::KuaiShou: return "KuaiShou";
        case ChannelName::HuaWei_Sea: return "HuaWei_Sea";
        case ChannelName::YiJiaEPSDK: return "YiJiaEPSDK";
        case ChannelName::_233LeYuan: return "_233LeYuan";
        case ChannelName::GuangGaoQuDao: return "GuangGaoQuDao";
        case ChannelName::TapTap: return "TapTap";
        case ChannelName::BanHaoZhuanYong: return "BanHaoZhuanYong";
        case ChannelName::DouYinFaXingRen_AD: return "DouYinFaXingRen_AD";
        case ChannelName::HaoYouKuaiBao_AD: return "HaoYouKuaiBao_AD";
        // The suffix is part of the name: KuaiShou, KuaiShou_AD and KuaiShou_EPSDK are separate
        // members with separate texts.
        case ChannelName::KuaiShou_AD: return "KuaiShou_AD";
        case ChannelName::JvLiang_AD: return "JvLiang_AD";
        case ChannelName::Sigmob_AD: return "Sigmob_AD";
        case ChannelName::Mintegral_AD: return "Mintegral_AD";
        case ChannelName::MoMoYu_AD: return "MoMoYu_AD";
        case ChannelName::KuKuPao_AD: return "KuKuPao_AD";
        case ChannelName::_233_AD: return "_233_AD";
        case ChannelName::KuaiShou_EPSDK: return "KuaiShou_EPSDK";
        case ChannelName::JinRiTouTiao_EPSDK: return "JinRiTouTiao_EPSDK";
        case ChannelName::Sigmob_EPSDK: return "Sigmob_EPSDK";
        case ChannelName::Mintegral_EPSDK: return "Mintegral_EPSDK";
        case ChannelName::Tencent_EPSDK: return "Tencent_EPSDK";
        case ChannelName::_7723_EPSDK: return "_7723_EPSDK";
        case ChannelName::_7723_AD: return "_7723_AD";
        case ChannelName::_4399_AD: return "_4399_AD";
        case ChannelName::TapTap_EPSDK: return "TapTap_EPSDK";
        case ChannelName::MoMoYu_EPSDK: return "MoMoYu_EPSDK";
        case ChannelName::HaoYouKuaiBao_EPSDK: return "HaoYouKuaiBao_EPSDK";
        case ChannelName::YingYongHui_EPSDK: return "YingYongHui_EPSDK";
        case ChannelName::KuKuPao_EPSDK: return "KuKuPao_EPSDK";
        case ChannelName::DouYinFaXingRen_EPSDK: return "DouYinFaXingRen_EPSDK";
        case ChannelName::_233_EPSDK: return "_233_EPSDK";
        case ChannelName::HuaWeiYingYong: return "HuaWeiYingYong";
        case ChannelName::TapTap_AD: return "TapTap_AD";
        case ChannelName::DouYinZhiBo_Unite: return "DouYinZhiBo_Unite";
        case ChannelName::BaiZeHuDong: return "BaiZeHuDong";
        case ChannelName::MiGu_EPSDK: return "MiGu_EPSDK";
        case ChannelName::Ohayoo_AD: return "Ohayoo_AD";
        case ChannelName::Honor_Sea: return "Honor_Sea";
        case ChannelName::BiliBili: return "BiliBili";
        case ChannelName::MoMoYu_Unite: return "MoMoYu_Unite";
        case ChannelName::WuFanYouXiTing: return "WuFanYouXiTing";
    }
    // Reached only when no case matched, for example after casting a number that no member has.
    return std::to_string(static_cast<int>(name));
}
