#pragma once
// The parts of a case file that other files hold too (a project's members
// are cases): the format number and the steps, read from parsed JSON. Both
// throw CaseError with a sentence; `what` names the file ("算例", "工程") and
// `whose` begins a step's sentence ("算例的", "构件“KL-1”的").

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/case_file.hpp"

namespace zh {

// The file's format, refused when missing, not a whole number, or newer than
// `newest`.
int file_format(const nlohmann::ordered_json& j, int newest, std::string_view what);

// The steps of a list of texts, each one a person could make in `fresh`.
std::vector<Step> case_steps(const nlohmann::ordered_json& steps, const Form& fresh,
                             const std::string& whose);

}  // namespace zh
