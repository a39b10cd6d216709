-- The framework in one table: require("framework.init") gives functions and display helpers.
local framework = {
    functions = require("framework.functions"),
    display = require("framework.display"),
}
return framework
