#include "engine/render/gl_driver_pin.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#include <string_view>
#endif

namespace engine::render {

#if defined(__SANITIZE_ADDRESS__)
namespace {

// Mesa's drivers: the DRI ones (swrast_dri.so, iris_dri.so...) and the gallium library behind them.
bool isGlDriver(std::string_view path) {
    return path.ends_with("_dri.so") || path.find("/libgallium") != std::string_view::npos;
}

int pinIfDriver(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && isGlDriver(info->dlpi_name)) {
        // Already loaded: this only marks it never to be unloaded. The handle is kept on purpose.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

void keepGlDriverLoaded() {
    dl_iterate_phdr(pinIfDriver, nullptr);
}
#else
void keepGlDriverLoaded() {}
#endif

} // namespace engine::render
