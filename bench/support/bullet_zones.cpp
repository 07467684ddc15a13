/*
 * Hooks into Bullet's profiler and keeps a stack of the zones now open, so that a leave always
 * closes the innermost one. Bullet's hooks are plain functions with no context argument, so they
 * reach the living object through a file-level pointer. The constructor saves the hooks it finds
 * and the destructor puts them back.
 */
#include "support/bullet_zones.hpp"

#include <LinearMath/btQuickprof.h>

namespace bench {
namespace {

BulletZones* current = nullptr;
btEnterProfileZoneFunc* previousEnter = nullptr;
btLeaveProfileZoneFunc* previousLeave = nullptr;

void enterZone(const char* name) {
    current->enter(name);
}

void leaveZone() {
    current->leave();
}

} // namespace

BulletZones::BulletZones() {
    open_.reserve(64);
    current = this;
    previousEnter = btGetCurrentEnterProfileZoneFunc();
    previousLeave = btGetCurrentLeaveProfileZoneFunc();
    btSetCustomEnterProfileZoneFunc(&enterZone);
    btSetCustomLeaveProfileZoneFunc(&leaveZone);
}

BulletZones::~BulletZones() {
    // The hooks go first: enterZone and leaveZone use the pointer without a check.
    btSetCustomEnterProfileZoneFunc(previousEnter);
    btSetCustomLeaveProfileZoneFunc(previousLeave);
    current = nullptr;
}

void BulletZones::countInto(std::map<std::string, Zone>* tally) {
    tally_ = tally;
}

void BulletZones::enter(const char* name) {
    // The tally is fixed on entry, so a countInto call inside an open zone affects later zones
    // only.
    open_.push_back({name, std::chrono::steady_clock::now(), tally_});
}

void BulletZones::leave() {
    // A zone entered before the hooks were installed can end after it, with no entry to match.
    if (open_.empty()) {
        return;
    }
    const Open zone = open_.back();
    open_.pop_back();
    if (!zone.tally) {
        return;
    }
    Zone& entry = (*zone.tally)[zone.name];
    ++entry.entries;
    entry.microseconds +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - zone.start).count();
}

} // namespace bench
