#pragma once
// ClassEnum::BulletType: the two kinds of pooled projectile that ResourcesPool makes and hands out.

namespace ClassEnum {

enum class BulletType { Bullet = 0, HuoJian = 1 };  // HuoJian: rocket

}  // namespace ClassEnum
