#pragma once
// The load of one contract unit (an interface, a binding, the boleto map).
//
// - UnitCounter: the unit's once-per-load counter. The first initialization
//   of a load registers; every later one only counts; finalization counts
//   back and unregisters nothing. Constant-initialized, so it is ready before
//   any prioritised initializer runs.
// - UnitLoad: a static object per unit, given the unit's init priority
//   (ContractLoadPriority), that runs the unit's initialization as the module
//   loads and its finalization as it unloads. Nothing escapes the initializer:
//   a unit that fails leaves its entries missing, which the read-back shows.
// - Each initialization marks its unit in the registration log before its
//   first call, so the load order can be read back.
// - The registries are released once, after every unit's finalization, by an
//   object constructed before the first unit (kLoadRegistryRelease).
//
// A unit's .cpp:
//   UnitCounter s_count;
//   void initializeXUnit()
//   {
//       if (!s_count.enter())
//           return;
//       soap::registrationLog().markUnit(kXUnitName);
//       registerXUnit(soap::InvRegistry(), soap::RemClassRegistry());
//   }
//   void finalizeXUnit() { s_count.leave(); }
//   const UnitLoad s_load __attribute__((init_priority(freight::kLoadX))){initializeXUnit, finalizeXUnit};
#include <atomic>
#include <cstddef>

namespace vexor::contracts::services {

class UnitCounter {
public:
    constexpr UnitCounter() = default;
    UnitCounter(const UnitCounter &) = delete;
    UnitCounter &operator=(const UnitCounter &) = delete;

    // True for the first initialization of a load: the caller registers then.
    bool enter() { return m_count.fetch_add(1) == 0; }
    // Counts one initialization back; never below zero.
    void leave()
    {
        int c = m_count.load();
        while (c > 0 && !m_count.compare_exchange_weak(c, c - 1)) {
        }
    }
    int count() const { return m_count.load(); }

private:
    std::atomic<int> m_count{0};
};

class UnitLoad {
public:
    using Step = void (*)();
    UnitLoad(Step initialize, Step finalize) noexcept;
    ~UnitLoad();
    UnitLoad(const UnitLoad &) = delete;
    UnitLoad &operator=(const UnitLoad &) = delete;

private:
    Step m_finalize;
};

// How many unit markers the registration log held when the registry release
// object was constructed: every unit of this load marks itself after that.
std::size_t unitMarkersBeforeRelease();

} // namespace vexor::contracts::services
