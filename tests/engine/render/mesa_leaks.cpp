// Mesa's software driver leaks a few bytes from a module it unloads before the leak check runs, where
// LeakSanitizer cannot tell them from ours: leak checking is off for the programs that open a GL window.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_is_turned_off() {
    return 1;
}
#endif
