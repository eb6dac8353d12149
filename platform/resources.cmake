# Resources: the compiled resource data of a module and the calls that load it.
target_sources(platform PRIVATE
  resource.cpp
)
