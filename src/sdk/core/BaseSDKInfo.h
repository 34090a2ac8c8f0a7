#pragma once

// The settings record of one SDK on one platform. Each concrete record class is named exactly like its member of the
// manager's SDK enumeration and lives in namespace Zuv: member GoogleGASDKInfo has the class Zuv::GoogleGASDKInfo.
//
//     enum class GASDKEnum { GoogleGASDKInfo, FirebaseSDKInfo };
//     ENUM_NAMES(GASDKEnum, GoogleGASDKInfo, FirebaseSDKInfo)
//
//     class GoogleGASDKInfo : public SDKInfoRecord<GoogleGASDKInfo, GASDKInfo> {
//     public:
//         std::string gameKey;  // vendor settings: public members, from the settings resource only
//         static constexpr std::array SDKInfoFields{std::string_view{"gameKey"}};  // optional: GetSDKInfoFields
//         GoogleGASDKInfo() : SDKInfoRecord(GASDKEnum::GoogleGASDKInfo, false) {
//             AvailablePlatform = 3;
//             AvailableType = 1;
//         }
//         BOOST_DESCRIBE_CLASS(GoogleGASDKInfo, (GASDKInfo), (gameKey), (), ())
//     };
//     ZUV_SDK_INFO(Zuv::GoogleGASDKInfo)  // in its source file, at global scope

#include <boost/json/object.hpp>
#include <string>

#include "engine/core/Describe.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/ReflectionHelper.h"

namespace Zuv {

template <class TSDKEnum>
class BaseSDKInfo : public RegisteredObject {
public:
    BaseSDKInfo(TSDKEnum member, bool active)
        : IsActive(active), Name(EnumName(member)), DefineSymbol("Define_" + Name), SdkEnum(member) {}

    const std::string& GetName() const { return Name; }
    const std::string& GetDefineSymbol() const { return DefineSymbol; }
    int32_t GetAvailableType() const { return AvailableType; }
    int32_t GetAvailablePlatform() const { return AvailablePlatform; }
    TSDKEnum GetSdkEnum() const { return SdkEnum; }

    bool IsActive = false;

    // Every member, read-only ones included, under "$type" naming the concrete class.
    boost::json::object WriteTagged() const {
        boost::json::object object{{JsonHelper::TypeKey, ClassName()},
                                   {"Name", Name},
                                   {"DefineSymbol", DefineSymbol},
                                   {"IsActive", IsActive},
                                   {"AvailableType", AvailableType},
                                   {"AvailablePlatform", AvailablePlatform},
                                   {"SdkEnum", static_cast<int64_t>(SdkEnum)}};
        WriteFields(object);
        return object;
    }
    // Takes only what may be written from outside: IsActive and the class's own public members.
    void ReadTagged(const boost::json::object& object) {
        if (const auto* active = object.if_contains("IsActive")) IsActive = FromJson<bool>(*active);
        ReadFields(object);
    }
    // The members listed in the class's SDKInfoFields, by name.
    virtual Table SDKInfoFieldValues() const { return {}; }
    // "Zuv.GoogleGASDKInfo".
    std::string ClassName() const { return "Zuv." + Name; }

protected:
    virtual void WriteFields(boost::json::object& /*object*/) const {}
    virtual void ReadFields(const boost::json::object& /*object*/) {}

    std::string Name;
    std::string DefineSymbol;
    int32_t AvailableType = 0;
    int32_t AvailablePlatform = 0;
    TSDKEnum SdkEnum;

    template <class TManager, class TSDKInfo, class E>
    friend class BaseManager;
};

// The base of a concrete record class: reads and writes the public members that Self describes.
template <class Self, class Base>
class SDKInfoRecord : public Base {
public:
    template <class... Args>
    explicit SDKInfoRecord(Args&&... args) : Base(std::forward<Args>(args)...) {}

    Table SDKInfoFieldValues() const override {
        Table values;
        if constexpr (requires { Self::SDKInfoFields; }) {
            ForPublic([&](std::string_view name, const auto& field) {
                if (std::ranges::find(Self::SDKInfoFields, name) != std::end(Self::SDKInfoFields)) {
                    values[name] = ToJson(field);
                }
            });
        }
        return values;
    }

protected:
    void WriteFields(boost::json::object& object) const override {
        ForPublic([&](std::string_view name, const auto& field) { object[name] = ToJson(field); });
    }
    void ReadFields(const boost::json::object& object) override {
        using namespace boost::describe;
        auto& self = static_cast<Self&>(*this);
        boost::mp11::mp_for_each<describe_members<Self, mod_public | mod_inherited>>([&](auto member) {
            if (const auto* found = object.if_contains(member.name)) {
                using Member = std::remove_cvref_t<decltype(self.*member.pointer)>;
                self.*member.pointer = FromJson<Member>(*found);
            }
        });
    }

private:
    template <class Visit>
    void ForPublic(Visit&& visit) const {
        using namespace boost::describe;
        const auto& self = static_cast<const Self&>(*this);
        boost::mp11::mp_for_each<describe_members<Self, mod_public | mod_inherited>>(
            [&](auto member) { visit(std::string_view{member.name}, self.*member.pointer); });
    }
};

}  // namespace Zuv

#define ZUV_SDK_INFO(Class) ZUV_REGISTER_CLASS(Class)
