#pragma once

// The milk sale: while the collection vehicle is parked at the farm, milk
// flows from the farm's containers into its tank and is paid at the current
// price.

struct Farm;

// One simulation step of the hand-over: up to 1/1500 of the vehicle's
// capacity per clock second, never more than the stored milk nor than its
// tank still takes, paid into cash, taken out of the stored milk's books and
// then out of the milk silos and the freezers, each in registry order. The
// price drifts toward the stored milk's value with every sale. Returns the
// milk sold: 0 when the vehicle is not parked or nothing was sold (the
// money texts then need no refresh).
float CollectMilk(Farm& farm);
