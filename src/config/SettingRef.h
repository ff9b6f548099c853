// A generic handle on one setting: a plain function that returns a reference to
// the setting inside a given configuration, one alternative per value kind.
// Tables of keys, writers and settings by name are built on it, so they hold
// no address of their own and work on any configuration object.
#pragma once

#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"

#include <QString>

#include <cstddef>
#include <span>
#include <type_traits>
#include <variant>

class CConfiguration;

// Fixed font-name fields: the whole array, so a copy into it can be bounded.
using CharArraySetting = std::span<char> (*)(CConfiguration&);

using SettingRef = std::variant<int& (*)(CConfiguration&), double& (*)(CConfiguration&),
                                QString& (*)(CConfiguration&), char& (*)(CConfiguration&),
                                COLORREF& (*)(CConfiguration&), CFPoint& (*)(CConfiguration&),
                                CharArraySetting>;

// Turns a captureless accessor lambda into the matching alternative.
template <class Accessor>
constexpr SettingRef MakeSettingRef(Accessor) {
  using Result = std::invoke_result_t<Accessor, CConfiguration&>;
  using Value = std::remove_reference_t<Result>;
  if constexpr (std::is_array_v<Value>) {
    static_assert(std::is_same_v<std::remove_extent_t<Value>, char>, "only char arrays");
    return CharArraySetting(
        +[](CConfiguration& configuration) { return std::span<char>(Accessor{}(configuration)); });
  } else {
    return SettingRef(+Accessor{});
  }
}

// TV_SETTING(SnapBox), TV_SETTING(DimSettingsRecord.ArrowLength),
// TV_SETTING(DimSettingsRecord.DimFont), TV_SETTING(MSLayer[3]).
#define TV_SETTING(expr) \
  ::MakeSettingRef([](CConfiguration& tvConfiguration) -> auto& { return tvConfiguration.expr; })

// The referenced setting of a configuration, as the alternative's type.
template <class T>
T* SettingAddress(const SettingRef& ref, CConfiguration& configuration) {
  if (auto* getter = std::get_if<T& (*)(CConfiguration&)>(&ref))
    return &(*getter)(configuration);
  return nullptr;
}
