# Includes that break a rule of the structure check (cmake/Structure.cmake) today, each on its way
# out. The check lets these through and fails on any other; one that is no longer in the tree fails
# it too, until it is taken off this list, so the list only shrinks.
set(KNOWN_INCLUDES
)
