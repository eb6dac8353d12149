# The list box, how the cell look draws its rows, and the listing of the
# host's folders into list boxes.
target_sources(platform PRIVATE
  listbox.cpp
  cell_look_list.cpp
  dir_list.cpp
)
