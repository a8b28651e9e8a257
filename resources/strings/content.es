# Content objects: text, clip art, calendar, and their panels (Spanish).
61481	Ajustes del texto
61482	Ajustes de la ilustración
61483	Ajustes del calendario
61513	Calendario
61515	Texto
61447	Indique un número del 1 al 12.
61448	Indique un año entre %1 y %2.
61462	$UAjuste el calendario
61494	Si todo está bien, haga clic en [Siguiente]
2409	Mostrar el mes anterior.
2410	Mostrar el mes siguiente.
2411	Cambiar el color de los días elegidos.
2412	Marcar el día elegido.
2418	Elija el país cuyos festivos muestra el calendario.
2419	Elija la región cuyos festivos muestra el calendario.
2602	Haga clic en un día con el botón izquierdo del ratón para marcarlo y con el botón derecho para quitar la marca.
2608	%1 / %2
3130	No se puede exportar a %1: la salida debe terminar en .bmp, .jpg, .jpeg, .png o .pdf.
3131	No se puede abrir el documento %1.
3132	El documento %1 no tiene hoja que dibujar.
3133	No se puede escribir la imagen %1.
3134	No se puede dibujar texto: el programa se ejecuta sin interfaz gráfica.
3135	La hoja de %1 es demasiado grande para dibujarla: %2 x %3 unidades (como máximo 100 millones).
3136	No se puede exportar con la resolución «%1»: indique screen, sheet o puntos por pulgada de 1 a 2400.
# Países y regiones de las tablas de festivos.
3150	Japón
3151	Alemania
3152	Francia
3153	España
3154	Estados Unidos
3155	Reino Unido
3156	Inglaterra y Gales
3157	Escocia
3158	Irlanda del Norte
3159	Todo el país
3160	Baden-Wurtemberg
3161	Baviera
3162	Berlín
3163	Brandeburgo
3164	Bremen
3165	Hamburgo
3166	Hesse
3167	Mecklemburgo-Pomerania Occidental
3168	Baja Sajonia
3169	Renania del Norte-Westfalia
3170	Renania-Palatinado
3171	Sarre
3172	Sajonia
3173	Sajonia-Anhalt
3174	Schleswig-Holstein
3175	Turingia
2413	Elija la marca para los días: haga clic o use las teclas de flecha.
