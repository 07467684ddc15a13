#pragma once
// Mesa's driver keeps some allocations for the whole run in its own globals and is unloaded when the
// GL library is, before LeakSanitizer looks: the blocks then seem lost, and their allocation frames lie
// in a module no longer there, so no suppression can name them. Sanitizer builds keep the driver
// loaded to the end, where its blocks stay reachable; other builds do nothing.
namespace engine::render {

// Call with a GL context current (the driver is loaded by then).
void keepGlDriverLoaded();

} // namespace engine::render
