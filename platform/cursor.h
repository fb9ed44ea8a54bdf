#pragma once
// The busy pointer: one value (normal or hourglass), not a stack of overrides.
namespace plat {

enum Mauszeiger : int { vbDefault = 0, vbHourglass = 11 };

int mauszeiger();
void setMauszeiger(int zeiger);

} // namespace plat
