// Play scripts: any text parses or gives an error naming a line, never a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Script.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    std::optional<engine::Script> script = engine::Script::Parse(fuzz::Text(data, size), "fuzz", error);
    fuzz::Check(script.has_value() || error.rfind("fuzz:", 0) == 0, "a refused script names its line");
    if (script) {
        for (const engine::ScriptStep& step : script->steps()) (void)engine::StageOf(step.action);
    }
    return 0;
}
