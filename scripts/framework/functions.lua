-- Small helpers every script may use: classes, bound handlers, formatted logging.
local M = {}

-- A class table with single inheritance: M.class("Name", Base) then Name.new(...) calls ctor.
function M.class(name, super)
    local cls = {__cname = name, super = super}
    cls.__index = cls
    if super then setmetatable(cls, {__index = super}) end
    function cls.new(...)
        local instance = setmetatable({}, cls)
        if instance.ctor then instance:ctor(...) end
        return instance
    end
    return cls
end

-- A function that calls obj:method(...).
function M.handler(obj, method)
    return function(...) return method(obj, ...) end
end

-- engineLog with string.format arguments.
function M.printf(fmt, ...)
    engineLog(string.format(fmt, ...))
end

return M
