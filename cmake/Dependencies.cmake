# Every outside library, found once. Names as the Debian packages install them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(jsoncpp REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(Lua51 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Pin Debian's JDK: a machine may carry others.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED)
include(UseJava)

find_library(TOLUA_LIBRARY NAMES tolua++5.1 REQUIRED)
add_library(slots_lua INTERFACE)
target_include_directories(slots_lua SYSTEM INTERFACE ${LUA_INCLUDE_DIR})
target_link_libraries(slots_lua INTERFACE ${TOLUA_LIBRARY} ${LUA_LIBRARIES})

# Directory of libjvm.so, for executables that boot a JVM in-process.
get_filename_component(SLOTS_JVM_LIB_DIR "${JAVA_JVM_LIBRARY}" DIRECTORY)
