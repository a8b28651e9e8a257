# The picture panels: select, adjustment and frame (Spanish).
61456	$UElija una imagen
61457	Si todo está bien, haga clic en [Siguiente]
61458	Ajuste la imagen y haga clic en [Siguiente].
61459	$UElija un marco
61466	$UAjuste el tamaño y la posición
61467	Cuando termine, haga clic en [Siguiente].
61511	Primero elija una imagen con [Abrir].
61486	Guardar la imagen importada
61493	Si elige otra imagen, sustituirá a la actual.
61509	No se puede abrir la carpeta %1.\n\nPuede que la carpeta se haya renombrado, movido o eliminado. Elija otra carpeta.
2604	Arrastre la imagen y el marco para moverlos.
2605	Los ajustes de color solo cambian la imagen, no el marco.
2606	Arrastre la imagen o el marco para moverlo.
2607	Marque «Marco» para mover el marco en lugar de la imagen.
2613	No se puede guardar la imagen importada.
2614	Elija una carpeta
1003	Carpetas de imágenes usadas recientemente; escriba una carpeta y pulse Intro para abrirla
1014	Elige la carpeta
1015	Lee la imagen de vídeo memorizada en la impresora
13401	&Carpeta de imágenes:
2201	Mover a la izquierda
2202	Mover a la derecha
2203	Mover arriba
2204	Mover abajo
2213	Reducir la imagen
2214	Ampliar la imagen
2215	Girar 90 grados en sentido horario
2216	Girar 90 grados en sentido antihorario
2217	Reflejar la imagen
2218	Mantener este tamaño y esta posición para las próximas imágenes.
2219	Llenar el espacio con la imagen (los bordes pueden quedar cortados)
2205	Ajustar el canal rojo (solo la imagen)
2206	Ajustar el canal verde (solo la imagen)
2207	Ajustar el canal azul (solo la imagen)
2208	Ajustar el brillo (solo la imagen)
2209	Ajustar la nitidez (solo la imagen)
1113	Optimización automática: corrige el brillo y el contraste automáticamente
1115	Activar la optimización automática
1116	Desactivar la optimización automática
13701	Rojo
13702	Verde
13703	Azul
13704	Más claro
13705	Más oscuro
13706	Nitidez
13707	Optimización automática
13708	Sí
13709	No
13712	Sin imagen
2300	El marco y la imagen tal como se imprimen; arrastre para moverlos
2301	Mover a la izquierda
2302	Mover a la derecha
2303	Mover arriba
2304	Mover abajo
2305	Reducir
2306	Ampliar
2307	Girar 90 grados en sentido horario
2308	Girar 90 grados en sentido antihorario
2309	Reflejar
2310	Mantener este tamaño y esta posición para las próximas imágenes.
2311	Mover y cambiar el tamaño del marco
2312	Mover y cambiar el tamaño de la imagen
2314	Grupos de marcos
14301	&Grupo:
14302	Marco
14303	Imagen
