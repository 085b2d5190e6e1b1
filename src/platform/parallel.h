// Work spread over the machine's cores: the frames of an animation, the enemies of a check.
#pragma once

#include <cstddef>
#include <functional>

// The cores this process may run on (fewer than the machine has when it is confined).
unsigned usable_cores();

// Calls work(i) once for every i in 0..count-1, on `workers` threads at once (0: one for each
// usable core; never more than 8, nor more than there are items), and done(i) on the calling
// thread for i = 0, 1, 2... in turn, each as soon as work(i) and every item before it have
// finished, so that results can be reported in order while later ones are still being made.
// work(i) must touch nothing that work(j) touches. A thread the system will not start leaves
// its share to the others; with none the items are worked through here.
void run_in_parallel(size_t count, unsigned workers, const std::function<void(size_t)>& work,
                     const std::function<void(size_t)>& done = {});
