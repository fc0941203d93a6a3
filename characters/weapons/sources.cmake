# characters/weapons/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ThunderStrike.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeldWeapon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sword.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spear.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scepter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DamageInflicter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Duveru.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyBeam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Javelin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Slingshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RangedAmmo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Projectile.cpp
)
