#pragma once
// The automation dump's JSON of declared fields (see platform/runtime/Contract.h).
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace edgeball {

class Behaviour;
class FieldVisitor;

// {"Type.field": value} of every live object.
nlohmann::json FieldsJson(const std::vector<std::unique_ptr<Behaviour>>& objects);
// The fields a writer produces, under the names it gives them.
nlohmann::json FieldsJson(const std::function<void(FieldVisitor&)>& write);

}  // namespace edgeball
